/*
 * Splits a byte budget over texts greedily: each takes as many fill characters as fit, then plain
 * letters for the rest.
 */
#include "SizedTexts.h"

#include <algorithm>

namespace SizedTexts {

QStringList filling(qint64 bytes, int count, qsizetype longest, QChar fill, int width)
{
    QStringList texts;
    qint64 left = bytes;
    for (int i = 0; i < count && left >= 0; ++i) {
        const qsizetype fills = qsizetype(std::min<qint64>(longest, left / width));
        // With 23 bytes, longest 4 and width 5, the first text is "&&&&" leaving 3, and the next
        // is "aaa" leaving 0.
        const qsizetype letters = qsizetype(std::min<qint64>(longest - fills, left - qint64(fills) * width));
        texts.append(QString(fills, fill) + QString(letters, QLatin1Char('a')));
        left -= qint64(fills) * width + letters;
    }
    return left == 0 ? texts : QStringList();
}

} // namespace SizedTexts
