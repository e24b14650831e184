#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rules behind the settings of "Printing Details" that need no window: the font and size rows of
// its pop-ups and the limits of the printed cell side.
namespace PrintSettingRules {

inline constexpr int smallestCell = 16;
// Room kept free beside the grid on the page.
inline constexpr int pageMargin = 40;

// Rows of the title and clue size pop-ups; each begins with its size in two digits.
QStringList titleSizeRows();
QStringList clueSizeRows();
// The size a size row stands for: the number its first two characters form.
int rowPointSize(const QString &row);
// The row of a size; -1 when no row shows it.
int rowOfSize(const QStringList &rows, int size);

// The installed font families, in the font database's order.
QStringList installedFonts();
// The rows equal to the font, letter case aside, first to last.
QList<int> rowsEqualTo(const QStringList &rows, const QString &font);

// The grid's extent in cells: its size, or the width of a freeform grid's white cells.
int gridExtent(bool freeform, int size, int freeformWidth);
// The room for the grid that the cell side arrows allow.
int arrowRoom(bool landscape, int pageWidth, int pageHeight);
// The room that "Maximum" fills: in landscape the page height less the margin and the grid's top on
// the unscrolled page.
int maximumRoom(bool landscape, int pageWidth, int pageHeight, int gridTop);
// Whether the up arrow may add a point to the cell side.
bool cellMayGrow(int extent, int cell, int room);
// The smallest side from 16 up at which the extent fills the room; 16 for an extent below one cell.
int maximumCell(int extent, int room);

} // namespace PrintSettingRules
