#pragma once

#include "model/Globals.h"
#include "model/GridMethods.h"

#include <QPoint>
#include <QStringList>

// Crosswords for tests, drawn as rows of text: '#' a block, '.' an empty white cell, a letter a white
// cell holding that letter.
namespace GridPicture {

// The crossword's variables back to their values at start.
inline void resetModel()
{
    using namespace Globals;
    CW_Size = 15;
    CW_Grid_Size = 30;
    filled.fill(false);
    numbers.fill(0);
    direction.fill(0);
    length_down_word_grid.fill(0);
    length_across_word_grid.fill(0);
    totals_down.fill(0);
    totals_across.fill(0);
    total_down_words = 0;
    total_across_words = 0;
    total_words_in_cw = 0;
    crossword_numbered = false;
    word_grid.fill(QString());
    the_words = {QString()};
    the_clues = {QString()};
    word_coord = {coordinates()};
    input_word_lengths = {in_wrd_lens()};
    filling = true;
    symmetric_design = true;
    editing_grid = true;
    freeform = false;
    fill_colour = QColor(0, 0, 0);
}

// Makes the picture the crossword: its size, cell size, blocks with the border ring, and letters.
inline void load(const QStringList &rows)
{
    const int n = int(rows.size());
    Globals::CW_Size = n;
    Globals::CW_Grid_Size = n < 25 ? 30 : 22;
    gridMethods::clear_cells();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            Globals::filled(r, c) = rows.at(r - 1).at(c - 1) == QLatin1Char('#');
    gridMethods::clear_words_array();
    gridMethods::set_word_array();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (const QChar cell = rows.at(r - 1).at(c - 1); cell.isLetter())
                Globals::word_grid(r, c) = QString(cell.toLower());
}

// An n x n picture of one kind of cell.
inline QStringList uniform(int n, QChar cell)
{
    return QStringList(n, QString(n, cell));
}

// The blocks of the current grid as a picture.
inline QStringList blocks()
{
    QStringList rows;
    for (int r = 1; r <= Globals::CW_Size; ++r) {
        QString row;
        for (int c = 1; c <= Globals::CW_Size; ++c)
            row += Globals::filled(r, c) ? QLatin1Char('#') : QLatin1Char('.');
        rows.append(row);
    }
    return rows;
}

// A grid of integers as a picture: one entry per cell, separated by spaces, "#" on blocks.
inline QStringList values(const Globals::IntegerGrid &grid, bool dotForZero)
{
    QStringList rows;
    for (int r = 1; r <= Globals::CW_Size; ++r) {
        QStringList cells;
        for (int c = 1; c <= Globals::CW_Size; ++c) {
            if (Globals::filled(r, c))
                cells.append(QStringLiteral("#"));
            else if (dotForZero && grid(r, c) == 0)
                cells.append(QStringLiteral("."));
            else
                cells.append(QString::number(grid(r, c)));
        }
        rows.append(cells.join(QLatin1Char(' ')));
    }
    return rows;
}

// Canvas point at the centre of a cell.
inline QPoint cellCentre(int row, int column)
{
    const int cell = Globals::CW_Grid_Size;
    return QPoint((column - 1) * cell + cell / 2 + 1, (row - 1) * cell + cell / 2 + 1);
}

} // namespace GridPicture
