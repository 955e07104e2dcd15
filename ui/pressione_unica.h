#pragma once

#include <QObject>

// One click for each press of Return, Enter or Space on a push button, however long the key is
// held: the press of Return or Enter clicks (Qt's buttons take only Space), and Space clicks on
// its release as Qt's buttons do. A held key's repeat comes as further presses and releases;
// each counts as a repeat when marked as one, or when a press arrives at the same instant as the
// release of the same key before it (the pair X11 sends for a repeat, which Qt fails to mark
// when the press is not yet queued as the release is read). From such a pair on, the key is held:
// its releases click nothing until a new press.
class TPressioneUnica : public QObject {
public:
    using QObject::QObject;

    // Watches the button's keys for as long as this object lives.
    void Segui(QObject &pulsante) { pulsante.installEventFilter(this); }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    int m_tasto = 0;              // the key of the last release seen, if any
    unsigned long m_rilascio = 0; // its time stamp
    bool m_cliccato = false;      // the press held now has already clicked
};
