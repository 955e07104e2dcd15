#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The designed screen position if the whole window fits there on the available area, otherwise
// the nearest position that shows it whole (the top-left corner wins if it cannot fit at all).
QPoint PosizioneVisibile(QPoint progettata, QSize esterna, QRect disponibile);

class QCoreApplication;

// Whether a graphical platform can start: a display of X11 or Wayland, or a platform the user
// names (QT_QPA_PLATFORM, e.g. offscreen). To be asked before the application exists: without
// one, Qt aborts in the application's constructor.
bool SchermoDisponibile();

// What the program says on standard error when no platform can start.
inline constexpr const char *MessaggioSenzaSchermo =
    "Bilurna: nessuno schermo grafico disponibile (DISPLAY o WAYLAND_DISPLAY non impostati).";

// Qt's own texts (context menus, dialog buttons, shortcuts) in Italian whatever the user's
// locale, from Qt's translations installed on the system. False if they are not installed: the
// program runs on with Qt's English texts.
bool CaricaTraduzioni(QCoreApplication &applicazione);
