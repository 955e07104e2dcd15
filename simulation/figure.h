#pragma once

#include <functional>

// The figures of an impact, as the second disc hands them out: numbers, each tagged with what it
// is. The words and the places that show them are the window's.
enum class TFigura {
    OpMassa1, // the impulse factor applied to the ball
    OpMassa2, // the impulse factor applied to the second disc
    Ek,       // the total kinetic energy
    IntQtot,  // the total momentum: magnitude
    AngQtot,  //   and direction
    AngN,     // the second disc's velocity after the impact: direction
    IntN,     //   and magnitude
    IntPalla, // the ball's velocity after the impact
    AngPalla,
    IntMuro, // the second disc's velocity after the impact
    AngMuro,
};

// Receives each figure as it is computed.
using TRicevitoreFigure = std::function<void(TFigura figura, double valore)>;
