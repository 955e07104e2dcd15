#pragma once

#include <QFocusFrame>
#include <QPointer>
#include <QRgb>

// The keyboard focus drawn plainly: a ring 2 px wide just outside the focused field or button,
// in a colour of at least 3:1 against what the ring covers when the control has no focus (the
// group box's face), where the style's own mark, a 1 px border that changes its shade, is too
// faint to find. Nothing is drawn while no control of the window has the focus, so the window
// without focus shows every designed pixel; the ring lies in the gaps between the controls and
// masks out the control itself, which it never covers nor repaints. A focus frame, it is left
// out of the accessibility tree by Qt.
class TAnelloFuoco : public QFocusFrame {
public:
    static constexpr int Spessore = 2; // px
    // Qt's highlight blue darkened: 6.3:1 against the group box's face, 3.2:1 against Fusion's
    // unfocused field border, which it meets.
    static constexpr QRgb Colore = 0xFF1E5A82;

    // Follows the focus among the controls of `finestra` that take it.
    explicit TAnelloFuoco(QWidget &finestra);

    // The control the ring is around, if any.
    QWidget *GetControllo() const { return m_controllo; }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void Segui(QWidget *fuoco);
    void Posiziona();

    QWidget &m_finestra;
    QPointer<QWidget> m_controllo;
};
