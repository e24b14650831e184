#pragma once

#include <chrono>

// A step of the program slowed on purpose, so that its benchmark can be seen to notice: a build configured
// with TAVELIN_STEP_DELAYS="SAVE=12000;…" defines TAVELIN_DELAY_SAVE=12000, and the step's code, under
// #ifdef TAVELIN_DELAY_SAVE, keeps the processor busy that many microseconds, as slower code would.
// No build sets one unless asked.
namespace StepDelay {

inline void spin(long long microseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

} // namespace StepDelay
