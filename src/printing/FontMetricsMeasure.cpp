#include "printing/FontMetricsMeasure.h"

#include "framework/TextWrap.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

QFont FontMetricsMeasure::font(const TextStyle &style)
{
    QFont font(style.font);
    font.setPixelSize(std::max(style.size, 1));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

qreal FontMetricsMeasure::width(const TextStyle &style, const QString &text)
{
    return QFontMetricsF(font(style)).horizontalAdvance(text);
}

QStringList FontMetricsMeasure::lines(const TextStyle &style, const QString &text, int wrapWidth)
{
    if (wrapWidth <= 0 || text.isEmpty())
        return {text};
    QTextLayout layout(text, font(style));
    QTextOption option;
    option.setWrapMode(TextWrap::modeFor(text));
    layout.setTextOption(option);
    QStringList result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrapWidth);
        result.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    if (result.isEmpty())
        result.append(QString());
    return result;
}

int FontMetricsMeasure::lineHeight(const TextStyle &style)
{
    return int(std::ceil(QFontMetricsF(font(style)).lineSpacing()));
}
