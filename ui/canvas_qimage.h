#pragma once

#include "canvas/canvas.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <optional>

// A canvas on a QImage: 1-pixel solid pen, solid brush, no antialiasing. Lines paint both end
// points, as QPainter does. Coordinates are logical pixels: an image with a device-pixel ratio
// above 1 gets the same strokes at the same coordinates, drawn at its finer resolution. Coordinates
// far outside the image are dealt with here, before QPainter sees them: its integer API stops at 32
// bits, and even with real coordinates it misdraws lines whose ends lie about 1e17 away and
// ellipses a few 1e5 pixels wide.
class TCanvasQImage : public TCanvas {
public:
    // The image must outlive the canvas.
    explicit TCanvasQImage(QImage &immagine);
    ~TCanvasQImage() override;

    TCanvasQImage(const TCanvasQImage &) = delete;
    TCanvasQImage &operator=(const TCanvasQImage &) = delete;

    // Ends the drawing so far: the image is complete and may be shown or read. One painter
    // serves every call until then, since opening one per call costs more than most strokes.
    void Termina();

    // Fills rectangles and the interior of ellipses.
    void SetBrushColor(TColor colore);

    void SetPenColor(TColor colore) override;
    void FillRect(long long left, long long top, long long right, long long bottom) override;
    void Ellipse(long long left, long long top, long long right, long long bottom) override;
    void MoveTo(long long x, long long y) override;
    void LineTo(long long x, long long y) override;

private:
    void Riempi(long long left, long long top, long long right, long long bottom,
                const QColor &colore);
    void EllisseGrande(long long left, long long top, long long right, long long bottom);
    QPainter &Pittore();
    QSize Dimensione() const; // in logical pixels

    QImage &m_immagine;
    QColor m_penna;
    QColor m_pennello;
    long long m_x = 0;
    long long m_y = 0;
    std::optional<QPainter> m_pittore; // open from the first call until Termina()
    qreal m_rapporto = 1.0;            // the image's device-pixel ratio while the painter is open
    qreal m_mezzoPixel = 0.0;          // where strokes are shifted, in logical pixels
};
