/*
 * Supplies the size rows of the title and clue pop-ups and the arithmetic that bounds the printed
 * cell side. The grid's extent in cells times the cell side is compared with the room on the page,
 * which is the page's width or height less pageMargin. A size row is read back by its first two
 * characters, so each row must begin with a two-digit size.
 */
#include "printing/PrintSettingRules.h"

#include <QFontDatabase>

namespace PrintSettingRules {

QStringList titleSizeRows()
{
    return {QStringLiteral("16 Points"), QStringLiteral("18 Points"), QStringLiteral("20 Points"),
            QStringLiteral("24 Points")};
}

QStringList clueSizeRows()
{
    return {QStringLiteral("10 Points"), QStringLiteral("12 Points"), QStringLiteral("14 Points"),
            QStringLiteral("16 Points"), QStringLiteral("18 Points"), QStringLiteral("20 Points"),
            QStringLiteral("24 Points")};
}

int rowPointSize(const QString &row)
{
    // "16 Points" gives 16.
    return row.left(2).toInt();
}

int rowOfSize(const QStringList &rows, int size)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rowPointSize(rows.at(i)) == size)
            return i;
    return -1;
}

QStringList installedFonts()
{
    return QFontDatabase::families();
}

QList<int> rowsEqualTo(const QStringList &rows, const QString &font)
{
    QList<int> equal;
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).compare(font, Qt::CaseInsensitive) == 0)
            equal.append(i);
    return equal;
}

int gridExtent(bool freeform, int size, int freeformWidth)
{
    return freeform ? freeformWidth : size;
}

int arrowRoom(bool landscape, int pageWidth, int pageHeight)
{
    return (landscape ? pageHeight : pageWidth) - pageMargin;
}

int maximumRoom(bool landscape, int pageWidth, int pageHeight, int gridTop)
{
    // In landscape the grid's top is taken off as well: height 540 and top 60 give 540 - 40 - 60 =
    // 440.
    return landscape ? pageHeight - pageMargin - gridTop : pageWidth - pageMargin;
}

bool cellMayGrow(int extent, int cell, int room)
{
    return extent * cell < room;
}

int maximumCell(int extent, int room)
{
    int cell = smallestCell;
    // An extent of zero or less would keep the loop below running while the room is positive.
    if (extent < 1)
        return cell;
    // Extent 15 and room 500 step from 16 up to 34: 15 * 33 = 495 is still below 500, and 15 * 34
    // = 510 is not.
    while (extent * cell < room)
        ++cell;
    return cell;
}

} // namespace PrintSettingRules
