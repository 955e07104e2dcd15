#pragma once

#include <cstdint>

using TColor = std::uint32_t; // 0xRRGGBB

// The colour as an opaque 32-bit pixel, 0xFFRRGGBB.
constexpr std::uint32_t Opaco(TColor colore)
{
    return 0xFF000000U | colore;
}

inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clYellow = 0xFFFF00;
inline constexpr TColor clRed = 0xFF0000;

// What the drawing needs of a bitmap. Coordinates are image pixels and may lie anywhere in the
// 64-bit range: each canvas clips what falls outside its image. A box (left, top, right, bottom)
// covers columns left … right − 1 and rows top … bottom − 1.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual void SetPenColor(TColor colore) = 0;
    // Fills the box with the brush.
    virtual void FillRect(long long left, long long top, long long right, long long bottom) = 0;
    // The ellipse inscribed in the box, outlined with the pen and filled with the brush.
    virtual void Ellipse(long long left, long long top, long long right, long long bottom) = 0;
    virtual void MoveTo(long long x, long long y) = 0;
    // A line from the current position, which then moves to (x, y).
    virtual void LineTo(long long x, long long y) = 0;
};
