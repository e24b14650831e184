#include "printing/TextMeasure.h"

int TextMeasure::height(const TextStyle &style, const QString &text, int wrapWidth)
{
    return int(lines(style, text, wrapWidth).size()) * lineHeight(style);
}
