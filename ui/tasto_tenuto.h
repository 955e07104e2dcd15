#pragma once

#include <QObject>

class QWidget;

// Keeps a dialog open while the Return or Enter key that opened it is still held down. The
// key's auto-repeat reaches the dialog as presses, and its default button takes a press of
// Return as a click. A press counts only if it is not a repeat: neither marked as one, nor
// arriving at the same instant as the release before it (the pair X11 sends for a repeat,
// which Qt fails to recognise when the press is not yet queued as the release is read).
class TTastoTenuto : public QObject {
public:
    // Watches the dialog and its buttons for as long as the dialog lives.
    explicit TTastoTenuto(QWidget &dialogo);

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    QWidget &m_dialogo;
    bool m_rilasciato = false;          // a release of the key has been seen
    unsigned long m_ultimoRilascio = 0; // its time stamp
};
