#pragma once

#include "printing/DrawingList.h"

#include <QStringList>

// How the layout measures text, in points: the width of a text on one line, and the lines of a text
// wrapped at a width with their line height. The painter breaks lines with the same measure, so a
// text is drawn on exactly the lines it was measured on.
class TextMeasure
{
public:
    virtual ~TextMeasure() = default;

    // The width of the text on one line.
    virtual qreal width(const TextStyle &style, const QString &text) = 0;
    // The lines of the text wrapped at the width (0 or less: not wrapped); an empty text is one empty
    // line. Where the style breaks lines, each line break starts a new line and is on none, and each
    // line wraps on its own.
    virtual QStringList lines(const TextStyle &style, const QString &text, int wrapWidth) = 0;
    // The distance from one baseline to the next.
    virtual int lineHeight(const TextStyle &style) = 0;

    // The lines of a text made of a held part and a suffix: lines(style, part + suffix, wrapWidth). A
    // measure may keep them by the part it holds, so that a clue printed over many pages is laid out once.
    virtual QStringList joinedLines(const TextStyle &style, const QString &part, const QString &suffix,
                                    int wrapWidth);

    // The height of the text wrapped at the width: its lines times the line height.
    int height(const TextStyle &style, const QString &text, int wrapWidth);
};
