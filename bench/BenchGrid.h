#pragma once

#include "model/GridMethods.h"

// A 33 x 33 grid with about one cell in six a block, kept symmetric under a half turn as a real grid
// would be, and a letter in every white cell.
inline void setUpBenchGrid()
{
    Globals::CW_Size = 33;
    Globals::CW_Grid_Size = 22;
    gridMethods::clear_cells();
    unsigned seed = 12345;
    for (int r = 1; r <= 33; ++r)
        for (int c = 1; c <= 33; ++c) {
            seed = seed * 1103515245u + 12345u;
            if ((seed >> 16) % 6 == 0)
                Globals::filled(r, c) = Globals::filled(34 - r, 34 - c) = true;
        }
    gridMethods::clear_words_array();
    gridMethods::set_word_array();
    for (int r = 1; r <= 33; ++r)
        for (int c = 1; c <= 33; ++c)
            if (!Globals::filled(r, c))
                Globals::word_grid(r, c) = QString(QChar(u'a' + (r * 7 + c) % 26));
}
