#pragma once

#include <QAccessible>

#include <functional>

class QWidget;

// What assistive technology is told of the window beyond what Qt tells of its widgets: the
// window is a frame, and lists only the controls it shows; the collision data panel is a named
// group of the labels it shows, in their reading order. Installed once for the application.
void InstallaAccessibilita();

// Tells assistive technology again where the focus is: after a report, whose closing announces
// the window instead.
void AnnunciaFuoco(QWidget &controllo);

// Tells assistive technology again that the window is active and where its focus is, as when
// it was activated.
void AnnunciaFinestra(QWidget &finestra);

// Calls back whenever assistive technology starts listening. Qt's bridge to a screen reader
// connects only once the event loop runs: what a window opened and activated before it
// announced (on a busy machine) is lost.
class TAscoltoAccessibilita : public QAccessible::ActivationObserver {
public:
    explicit TAscoltoAccessibilita(std::function<void()> inAscolto);
    ~TAscoltoAccessibilita() override;

    TAscoltoAccessibilita(const TAscoltoAccessibilita &) = delete;
    TAscoltoAccessibilita &operator=(const TAscoltoAccessibilita &) = delete;

    void accessibilityActiveChanged(bool attiva) override;

private:
    std::function<void()> m_inAscolto;
};
