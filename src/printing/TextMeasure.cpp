/*
 * Default measures built on the virtual lines and lineHeight; joinedLines here keeps nothing and
 * simply measures the joined text.
 */
#include "printing/TextMeasure.h"

int TextMeasure::height(const TextStyle &style, const QString &text, int wrapWidth)
{
    return int(lines(style, text, wrapWidth).size()) * lineHeight(style);
}

QStringList TextMeasure::joinedLines(const TextStyle &style, const QString &part, const QString &suffix,
                                     int wrapWidth)
{
    return lines(style, part + suffix, wrapWidth);
}
