#pragma once

#include "printing/TextMeasure.h"

#include <QFont>
#include <QHash>

// The text measure of the real fonts: a style's font at a pixel size equal to its point size, so that
// one point is one unit whatever the device, with unhinted metrics that the printer reproduces. Lines
// break at word boundaries, or anywhere in a text with a run no line holds (TextWrap).
class FontMetricsMeasure : public TextMeasure
{
public:
    qreal width(const TextStyle &style, const QString &text) override;
    QStringList lines(const TextStyle &style, const QString &text, int wrapWidth) override;
    int lineHeight(const TextStyle &style) override;

    // The font that draws a style; a size of 0 or less is 1 point.
    static QFont font(const TextStyle &style);
};
