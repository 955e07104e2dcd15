#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

class QScreen;
class QWidget;

// Keeps a top-level window whole and at its designed size on whatever screen it stands:
// - whenever the window grows, or its screen, the screen's area or its scale changes, the window
//   moves the least that shows it whole (MostraIntera);
// - when its device-pixel ratio changes (the desktop's scale, another screen), it gets back the
//   client size in logical pixels it had before, `adatta` gives its contents the fonts of the
//   new ratio, and the whole window is drawn again.
// The window's ratio is read here alone: its contents take it from GetDensita().
class TSchermoFinestra : public QObject {
public:
    TSchermoFinestra(QWidget &finestra, std::function<void(qreal densita)> adatta);

    // The window's device-pixel ratio, as last seen.
    qreal GetDensita() const { return m_densita; }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;
    // What the toolkit says of the window: its device-pixel ratio, and the logical size of its
    // native window, which a change of ratio changes before the widget learns it.
    virtual qreal Densita() const;
    virtual QSize Dimensione() const;

private:
    void SeguiFinestra();
    void SeguiSchermo(QScreen *schermo);
    // Looks again once the events of the change have been delivered.
    void Programma();
    void Registra(QSize dimensione);
    void Verifica();

    QWidget &m_finestra;
    std::function<void(qreal densita)> m_adatta;
    QPointer<QScreen> m_schermo;
    QMetaObject::Connection m_finestraCollegata;
    qreal m_densita;
    QSize m_dimensione;       // the client size in logical pixels, reached at m_densita
    qreal m_densitaCaratteri; // the ratio the fonts were last chosen for
    bool m_programmato = false;
    // While the size is being given back: the checks left.
    static constexpr int TentativiMassimi = 20;
    static constexpr int Attesa = 50;    // ms between two checks
    static constexpr int AttesaDiQt = 4; // checks left to Qt to tell the widget its new size
    int m_tentativi = 0;
};
