#pragma once

#include <QColor>
#include <QGroupBox>

#include <functional>

// The window's caption-less group box. The colour it shows inside, as its style draws it (a
// style may tint its frame: Fusion's does, from an image), is handed out once the window has
// been exposed, before its first paint, so that the labels inside paint their background in it
// from the start: the style's image is then loaded while the display maps the window rather
// than before the window is shown. A box painted without an exposure (a grab of a window never
// shown) hands it out at that paint.
class TGruppo : public QGroupBox {
public:
    using Colorato = std::function<void(const QColor &)>;

    TGruppo(QWidget *genitore, Colorato colorato);

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void Colora();
    // The box as its style draws it, at its centre, over its own background.
    QColor ColoreAlCentro();

    Colorato m_colorato;
};
