/*
 * Turns a template's grid size and word statistics into what the browser shows: a preview cell
 * size for each supported grid size, plus the tally, label and list texts, each built by joining
 * fixed words with numbers.
 */
#include "templates/TemplatePreview.h"

#include <algorithm>

namespace TemplatePreview {

int cellSize(int size, int current)
{
    // Larger grids get smaller cells so the preview fits its area. For example, 11 gives 20-pixel
    // cells, 220 pixels a side. An unsupported size returns current, so the previous cell size is
    // kept.
    switch (size) {
    case 7:
    case 9:
        return 25;
    case 11:
        return 20;
    case 13:
        return 17;
    case 15:
        return 15;
    case 17:
        return 13;
    case 19:
        return 12;
    case 21:
        return 11;
    case 23:
        return 10;
    case 25:
        return 9;
    case 27:
        return 8;
    case 29:
    case 31:
    case 33:
        return 7;
    default:
        return current;
    }
}

QString tallyText(int current, int count)
{
    return QString::number(current) + QStringLiteral(" of ") + QString::number(count);
}

QString gridSizeText(int size)
{
    return QStringLiteral("The size of the grid = ") + QString::number(size) + QStringLiteral(" x ") +
           QString::number(size);
}

QString totalWordsText(int words)
{
    return QStringLiteral("There are ") + QString::number(words) + QStringLiteral(" words in this crossword");
}

QString downWordsText(int words)
{
    return QStringLiteral("There are ") + QString::number(words) + QStringLiteral(" down words");
}

QString acrossWordsText(int words)
{
    return QStringLiteral("There are ") + QString::number(words) + QStringLiteral(" across words");
}

QStringList lengthRows(const Globals::LengthTotals &totals, int size)
{
    QStringList rows;
    // The last length is capped at the array's last index, so a size beyond the totals never reads
    // past them. Index 0 is never listed. Example: totals[4] = 15 gives "15 of 4 characters".
    const int last = std::min(size, int(totals.size()) - 1);
    for (int k = 1; k <= last; ++k)
        if (totals[std::size_t(k)] > 0)
            rows.append(QString::number(totals[std::size_t(k)]) + QStringLiteral(" of ") +
                        QString::number(k) + QStringLiteral(" characters"));
    return rows;
}

} // namespace TemplatePreview
