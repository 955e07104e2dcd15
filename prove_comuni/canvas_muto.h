#pragma once

#include "canvas/canvas.h"

// Takes the strokes of a frame and draws nothing: for runs that exercise the drawing's
// arithmetic without a bitmap (the recording face, the fuzzer).
class TCanvasMuto final : public TCanvas {
public:
    void SetPenColor(TColor) override {}
    void FillRect(long long, long long, long long, long long) override {}
    void Ellipse(long long, long long, long long, long long) override {}
    void MoveTo(long long, long long) override {}
    void LineTo(long long, long long) override {}
};
