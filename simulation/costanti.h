#pragma once

// The periods of the clocks, named once for the bodies and the window.

namespace periodi {
// ms: the bodies' ticks, and the frames while the system runs.
inline constexpr int Tick = 30;
// ms: the frames while the system is stopped.
inline constexpr int Fermo = 500;
} // namespace periodi
