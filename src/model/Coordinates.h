#pragma once

namespace Globals {

// Where a word slot lies; a blank record (all 0) stands for an incomplete slot.
struct coordinates
{
    int row = 0;       // first cell's row
    int col = 0;       // first cell's column
    int direction = 0; // 1 down, 2 across
    int length = 0;    // letters of the word

    bool operator==(const coordinates &) const = default;
};

} // namespace Globals
