#pragma once

#include "canvas/canvas.h"
#include "raster/canvas_pixel.h"

#include <QImage>
#include <QWidget>

#include <optional>

// Shows an off-screen bitmap of its own size; the scene is drawn into the bitmap with the
// project's rasteriser, whose pixels the image shows where they lie (no copy per frame). The
// bitmap is held at the whole ratio next to the screen's device-pixel ratio, so that a scaled
// screen shows it sharp; at a ratio between two whole ones it is shrunk as it is shown.
class TImmagine : public QWidget {
public:
    TImmagine(int larghezza, int altezza, QWidget *parent);

    // The canvas on the bitmap, with the brush last given.
    TCanvasPixel &GetCanvas() { return *m_canvas; }
    // The bitmap as shown: the canvas's pixels, Densita() device pixels per logical pixel.
    const QImage &GetBitmap() const { return m_bitmap; }
    int Densita() const { return m_canvas->Densita(); }

    // Fills rectangles and the interior of ellipses, now and on every bitmap to come.
    void SetPennello(TColor colore);

    // Holds the bitmap for a screen of the given ratio from now on; true if the screen had
    // another one. A new bitmap starts white, until the next frame is drawn into it.
    bool Adatta(qreal densita);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    qreal m_densitaSchermo = 0; // none yet
    TColor m_pennello = 0xFFFFFF;
    std::optional<TCanvasPixel> m_canvas;
    QImage m_bitmap; // over m_canvas's pixels: it goes first
};
