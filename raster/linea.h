#pragma once

#include <cmath>
#include <utility>

// A 1-pixel line between two real points, stepped the way Qt's raster engine steps an aliased
// cosmetic pen with square caps, so that both draw the same pixels: the ends go to 26.6 fixed
// point (truncated), the line steps one pixel at a time along its major axis from the pixel
// holding the start, pulled back half a pixel, to the pixel holding the end, pushed on half a
// pixel, and the minor coordinate moves by a 16.16 slope rounded towards zero.

// The rough bounds a line is first cut to, in pixels: one pixel beyond the image on each side
// keeps the cut ends' own pixels off the image.
struct TLimitiLinea {
    double xmin;
    double xmax;
    double ymin;
    double ymax;
};

namespace linea {

// Cuts the line where it leaves the bounds, in floating point, one axis after the other; false
// when nothing is left.
inline bool Taglia(double &x1, double &y1, double &x2, double &y2, const TLimitiLinea &limiti)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        return false;
    }
    // Two sides along one axis: a is the coordinate cut, b the other one.
    const auto asse = [](double &a1, double &b1, double &a2, double &b2, double minimo,
                         double massimo) {
        if (a1 < minimo) {
            if (a2 <= minimo) {
                return false;
            }
            b1 += (b2 - b1) / (a2 - a1) * (minimo - a1);
            a1 = minimo;
        } else if (a1 > massimo) {
            if (a2 >= massimo) {
                return false;
            }
            b1 += (b2 - b1) / (a2 - a1) * (massimo - a1);
            a1 = massimo;
        }
        if (a2 < minimo) {
            b2 += (b2 - b1) / (a2 - a1) * (minimo - a2);
            a2 = minimo;
        } else if (a2 > massimo) {
            b2 += (b2 - b1) / (a2 - a1) * (massimo - a2);
            a2 = massimo;
        }
        return true;
    };
    return asse(x1, y1, x2, y2, limiti.xmin, limiti.xmax)
           && asse(y1, x1, y2, x2, limiti.ymin, limiti.ymax);
}

// Steps along the major axis: a is the major coordinate, b the minor one, both in 26.6 fixed
// point. punto(a, b) receives whole pixels.
template<typename Punto>
void Passi(int a1, int b1, int a2, int b2, Punto punto)
{
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const long long pendenza = static_cast<long long>(b2 - b1) * 65536 / (a2 - a1); // 16.16
    long long b = static_cast<long long>(b1) * 1024;                                // 16.16
    // The square caps: half a pixel more at each end.
    a1 -= 32;
    a2 += 32;
    b -= pendenza >> 1;
    int a = (a1 + 32) >> 6;
    const int fine = (a2 + 32) >> 6;
    const int arrotonda = pendenza > 0 ? 32 : 0;
    // From the cap's start to the first pixel's edge (its centre when rising).
    b += static_cast<long long>(a * 64 + arrotonda - a1) * pendenza >> 6;
    for (; a < fine; ++a) {
        punto(a, static_cast<int>(b >> 16));
        b += pendenza;
    }
}

} // namespace linea

// pixel(x, y) receives every pixel of the line, any of which may lie outside the bounds by a
// pixel: the caller drops those that are off its image.
template<typename Pixel>
void TracciaLinea(double x1, double y1, double x2, double y2, const TLimitiLinea &limiti,
                  Pixel pixel)
{
    if (x1 == x2 && y1 == y2) { // a single point, rounded half away from zero
        pixel(static_cast<int>(std::round(x1)), static_cast<int>(std::round(y1)));
        return;
    }
    if (!linea::Taglia(x1, y1, x2, y2, limiti)) {
        return;
    }
    const int fx1 = static_cast<int>(x1 * 64.0);
    const int fy1 = static_cast<int>(y1 * 64.0);
    const int fx2 = static_cast<int>(x2 * 64.0);
    const int fy2 = static_cast<int>(y2 * 64.0);
    const int dx = fx2 > fx1 ? fx2 - fx1 : fx1 - fx2;
    const int dy = fy2 > fy1 ? fy2 - fy1 : fy1 - fy2;
    if (dx < dy) {
        linea::Passi(fy1, fx1, fy2, fx2, [&](int y, int x) { pixel(x, y); });
    } else if (dx > 0) {
        linea::Passi(fx1, fy1, fx2, fy2, pixel);
    }
}
