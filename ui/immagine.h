#pragma once

#include <QImage>
#include <QWidget>

// Shows an off-screen bitmap of its own size; the scene is drawn into the bitmap. The bitmap
// is held at the screen's device-pixel ratio, so that a scaled screen shows it sharp.
class TImmagine : public QWidget {
public:
    TImmagine(int larghezza, int altezza, QWidget *parent);

    QImage &GetBitmap() { return m_bitmap; }

    // Holds the bitmap at the given ratio from now on; true if it had another one. A new
    // bitmap starts white, until the next frame is drawn into it.
    bool Adatta(qreal rapporto);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QImage m_bitmap;
};
