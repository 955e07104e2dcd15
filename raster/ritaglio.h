#pragma once

#include <optional>

// Lines are first clipped exactly to the image enlarged by this margin, so that the clipped ends,
// and the end pixels painted there, fall outside the image.
inline constexpr long long MargineRitaglio = 4;

// A segment with real end points, in pixels.
struct TSegmento {
    double x0;
    double y0;
    double x1;
    double y1;
};

// The part of the segment from (x0, y0) to (x1, y1) that lies in the box [xmin, xmax] ×
// [ymin, ymax], or nothing. Exact for any 64-bit end points: the crossings are found in integer
// arithmetic, and only the clipped ends are rounded.
std::optional<TSegmento> Ritaglia(long long x0, long long y0, long long x1, long long y1,
                                  long long xmin, long long ymin, long long xmax, long long ymax);

// The part of the segment a canvas of larghezza × altezza logical pixels draws: clipped to the
// image enlarged by MargineRitaglio.
inline std::optional<TSegmento> RitagliaNellImmagine(long long x0, long long y0, long long x1,
                                                     long long y1, long long larghezza,
                                                     long long altezza)
{
    return Ritaglia(x0, y0, x1, y1, -MargineRitaglio, -MargineRitaglio,
                    larghezza - 1 + MargineRitaglio, altezza - 1 + MargineRitaglio);
}
