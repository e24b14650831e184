/*
 * Puts every global listed in GLOBALS_STATE back to its initial value, and fills the arrow outline
 * tables with fixed coordinate lists counted from 1.
 */
#include "model/Globals.h"

#include <initializer_list>

namespace {

// Zeroes the table, then writes the values from element 1 on; element 0 and any elements past the
// list stay 0.
void setOutline(Globals::ArrowPoints &outline, std::initializer_list<int> points)
{
    outline.fill(0);
    std::size_t index = 1;
    for (const int value : points)
        outline[index++] = value;
}

} // namespace

namespace Globals {

void reset()
{
// Each GLOBALS_STATE entry expands to an assignment of its initializer.
#define GLOBALS_RESET(type, name, ...) name = __VA_ARGS__;
    GLOBALS_STATE(GLOBALS_RESET)
#undef GLOBALS_RESET
}

void set_arrow_outlines()
{
    setOutline(across_points, {1, 11, 18, 11, 18, 5, 27, 16, 18, 25, 18, 20, 1, 20, 1, 11});
    setOutline(small_across_points, {1, 8, 13, 8, 13, 5, 19, 12, 13, 18, 13, 15, 1, 15, 1, 8});
    setOutline(down_points, {11, 1, 11, 18, 5, 18, 16, 27, 25, 18, 20, 18, 20, 1, 11, 1});
    setOutline(small_down_points, {8, 1, 8, 13, 5, 13, 12, 19, 18, 13, 15, 13, 15, 1, 8, 1});
    across_arrow_points = ArrowPoints{};
    down_arrow_points = ArrowPoints{};
}

} // namespace Globals
