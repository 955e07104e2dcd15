#pragma once

#include "canvas/canvas.h"

// The desktop's system colours, as a current Windows desktop gives them; this platform has no
// such colours of its own.
inline constexpr TColor clBtnFace = 0xF0F0F0;
inline constexpr TColor clInactiveBorder = 0xF4F7FC;
inline constexpr TColor clWindowText = 0x000000;
