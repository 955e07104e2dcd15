#pragma once

#include <QtGlobal>

class QCoreApplication;

// Whether a graphical platform can start: one of those Qt will try (QT_QPA_PLATFORM, or the
// session's) whose display answers, or one that needs no display (e.g. offscreen). To be asked
// before the application exists: without one, Qt aborts in the application's constructor.
bool SchermoDisponibile();

// Held around the application's construction: should Qt's platform still fail to start, the
// program prints MessaggioSenzaSchermo and ends with status 1 instead of aborting. Qt's other
// messages of the meantime are passed on when the guard goes.
class TGuardiaAvvio {
public:
    TGuardiaAvvio();
    ~TGuardiaAvvio();
    TGuardiaAvvio(const TGuardiaAvvio &) = delete;
    TGuardiaAvvio &operator=(const TGuardiaAvvio &) = delete;

private:
    QtMessageHandler m_precedente;
};

// What the program says on standard error when no platform can start.
inline constexpr const char *MessaggioSenzaSchermo =
    "Bilurna: nessuno schermo grafico disponibile (DISPLAY o WAYLAND_DISPLAY non impostati o "
    "non raggiungibili).";

// Qt's own texts (context menus, dialog buttons, shortcuts) in Italian whatever the user's
// locale, from Qt's translations installed on the system. False if they are not installed: the
// program runs on with Qt's English texts.
bool CaricaTraduzioni(QCoreApplication &applicazione);
