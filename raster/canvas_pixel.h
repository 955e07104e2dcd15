#pragma once

#include "canvas/canvas.h"
#include "raster/righe_disegnate.h"

#include <cstdint>
#include <vector>

// A canvas on a buffer of 32-bit pixels 0xFFRRGGBB, row after row (the layout of an RGB32
// QImage): 1-pixel solid pen, solid brush, no antialiasing. Coordinates are logical pixels; at a
// device-pixel ratio above 1 each logical pixel is that many device pixels square, and strokes
// stay one logical pixel wide while stepping at device pixels, so they keep their finer shape.
// At a ratio of 1 it paints the very pixels QPainter paints on a QImage: lines stepped as its
// cosmetic pen and ellipses by its midpoint rule, after an exact clipping of far lines, and
// row-by-row ellipses for boxes beyond 16384 pixels, where QPainter loses their shape. Both
// faces draw with it. A fill of the whole image in the colour of the last one repaints only what
// has been drawn since: a frame costs its strokes, not the whole bitmap.
class TCanvasPixel : public TCanvas {
public:
    // Width and height in device pixels, both ≥ 0; densita, the device pixels per logical pixel
    // along each side, a whole number from 1 to 16 (a screen with a fractional ratio gets the
    // next whole one, scaled down by whoever shows it). The logical size is the device size over
    // the ratio, rounded. The buffer starts white; a bad size throws std::invalid_argument.
    TCanvasPixel(int larghezza, int altezza, int densita = 1);
    // Screens stop at a ratio of 4 or so; up to 16, every device coordinate of the largest
    // midpoint ellipse stays well inside int.
    static constexpr int DensitaMassima = 16;

    // The whole ratio to draw at for a screen of the given device-pixel ratio: the next whole
    // one, from 1 to DensitaMassima (1 for a ratio that is no number). At a ratio between two
    // whole ones the finer bitmap, shrunk to the screen, stays sharper than a coarser one
    // enlarged.
    static int DensitaPerSchermo(double densitaSchermo);

    int Larghezza() const { return m_larghezza; } // device pixels
    int Altezza() const { return m_altezza; }
    int Densita() const { return m_densita; }
    const std::vector<std::uint32_t> &Pixel() const { return m_pixel; }
    std::uint32_t Pixel(int x, int y) const { return m_pixel[Indice(x, y)]; }

    // Fills rectangles and the interior of ellipses.
    void SetBrushColor(TColor colore);

    void SetPenColor(TColor colore) override;
    void FillRect(long long left, long long top, long long right, long long bottom) override;
    void Ellipse(long long left, long long top, long long right, long long bottom) override;
    void MoveTo(long long x, long long y) override;
    void LineTo(long long x, long long y) override;

private:
    std::size_t Indice(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_larghezza)
               + static_cast<std::size_t>(x);
    }
    // Device pixels, clipped to the buffer.
    void Tratto(int y, int da, int a, std::uint32_t colore);
    // The whole buffer in one colour.
    void Sfondo(std::uint32_t colore);
    void Rettangolo(long long x0, long long y0, long long x1, long long y1, std::uint32_t colore);
    // Logical pixels, clipped to the image.
    void Riempi(long long left, long long top, long long right, long long bottom,
                std::uint32_t colore);
    void EllisseFine(int left, int top, int right, int bottom);
    void EllisseSpessa(int left, int top, int right, int bottom);

    int m_larghezza;
    int m_altezza;
    int m_densita;
    int m_larghezzaLogica;
    int m_altezzaLogica;
    std::vector<std::uint32_t> m_pixel;
    // The rows of the thick ellipse being drawn, kept from one ellipse to the next: as many as
    // the buffer has, so drawing one allocates nothing.
    struct TRigaSpessa {
        int da = 0;
        int a = -1;
        int internoDa = 0;
        int internoA = -1;
    };
    std::vector<TRigaSpessa> m_righe;
    std::uint32_t m_penna;
    std::uint32_t m_pennello;
    // The colour of the last whole fill, and what has been drawn over it since.
    std::uint32_t m_fondo;
    TRigheDisegnate m_disegnato;
    long long m_x = 0;
    long long m_y = 0;
};
