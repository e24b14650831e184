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

namespace {

QStringList laidOutLines(const QFont &font, const QString &text, int wrapWidth)
{
    QTextLayout layout(text, font);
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

} // namespace

QStringList FontMetricsMeasure::lines(const TextStyle &style, const QString &text, int wrapWidth)
{
    if (wrapWidth <= 0 || text.isEmpty())
        return {text};
    if (text.size() < keptFrom)
        return laidOutLines(font(style), text, wrapWidth);
    for (qsizetype i = 0; i < m_kept.size(); ++i) {
        const Kept &kept = m_kept.at(i);
        if (kept.wrapWidth == wrapWidth && kept.style == style && kept.text == text) {
            m_kept.move(i, 0);
            return m_kept.first().lines;
        }
    }
    if (m_kept.size() == keptTexts)
        m_kept.removeLast();
    m_kept.prepend({style, wrapWidth, text, laidOutLines(font(style), text, wrapWidth)});
    return m_kept.first().lines;
}

int FontMetricsMeasure::lineHeight(const TextStyle &style)
{
    return int(std::ceil(QFontMetricsF(font(style)).lineSpacing()));
}
