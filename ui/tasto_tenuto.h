#pragma once

#include <QObject>

class QWidget;

// Keeps a report open while the Return, Enter or Space key that opened it is still held down:
// only a new press dismisses it. The key's auto-repeat reaches the report as presses; its default
// button takes a press of Return as a click, its focused button a press and release of Space. A
// press counts only if it is not a repeat: neither marked as one, nor arriving at the same instant
// as the release of the same key before it (the pair X11 sends for a repeat, which Qt fails to
// recognise when the press is not yet queued as the release is read). Space clicks a button on
// its release, so the release that opens a report and the press that pairs with it fall on both
// sides of the report's opening: the watch runs from the window's start, not the report's.
class TTastoTenuto : public QObject {
public:
    // Watches the application's keys for as long as `finestra` lives, and guards the modal
    // dialogs opened over it.
    explicit TTastoTenuto(QWidget &finestra);

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    QWidget &m_finestra;
    int m_tastoRilasciato = 0;          // the key of the last release seen, if any
    unsigned long m_ultimoRilascio = 0; // its time stamp
};
