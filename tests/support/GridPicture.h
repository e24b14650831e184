#pragma once

#include "model/Globals.h"
#include "model/GridMethods.h"

#include <QPoint>
#include <QStringList>
#include <functional>

// Crosswords for tests, drawn as rows of text: '#' a block, '.' an empty white cell, a letter a white
// cell holding that letter.
namespace GridPicture {

// Makes the picture the crossword: its size, cell size, blocks with the border ring, and letters.
void load(const QStringList &rows);

// The shared state at its initial values, then the picture loaded and numbered as the program numbers
// it, freeform or not.
void loadNumbered(const QStringList &rows, bool freeform = false);

// The picture loaded and numbered without drawing, its words taken from the letters, and clue i of
// each word given by the function (an empty text for none).
void loadCrossword(const QStringList &rows, const std::function<QString(int)> &clue);

// An n x n picture of one kind of cell.
QStringList uniform(int n, QChar cell);

// The blocks of the current grid as a picture.
QStringList blocks();

// The letter grid as a picture: '#' a block, '.' an empty cell, else the cell's text.
QStringList letters();

// A grid of integers as a picture: one entry per cell, separated by spaces, "#" on blocks.
QStringList values(const Globals::IntegerGrid &grid, bool dotForZero);

// Canvas point at the centre of a cell.
QPoint cellCentre(int row, int column);

// ---- Named crosswords ----------------------------------------------------------------------------

// 7 x 7, symmetric, with a cross of blocks in the middle: down words of 6 (columns 1 and 7), 7 (columns
// 2 and 6), 3 (columns 3 and 5, twice each) and 2 (column 4, twice); the across words the same turned.
const QStringList &centralCross();

// 7 x 7: rows and columns 1, 3, 5 and 7 are seven-cell words crossing each other.
const QStringList &lattice();

// 7 x 7: every corner holds a three-cell across and down word, rows 3 and 5 are seven-cell across
// words. (1,1) starts both words, (1,3) only a down word, (3,1) only an across word, (1,2) none, and
// (1,4) is a block.
const QStringList &threeLetterCorners();

// 7 x 7: (3,1) and (5,1) start seven-cell across slots, (1,1) and (7,4) four-cell ones.
const QStringList &fourAndSevenAcross();

// 7 x 7 with words in every slot of its lower half and three words above; every letter belongs to a
// complete word.
const QStringList &lowerHalfFilled();

// 7 x 7 with "dog" across and down from the corner, blocks through the middle, the rest empty.
const QStringList &dogInTheCorner();

// 11 x 11, for a freeform grid: an irregular island of lettered cells in the upper left, blocks elsewhere.
const QStringList &freeformIsland();

} // namespace GridPicture
