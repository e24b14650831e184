#pragma once

#include "printing/TextMeasure.h"

#include <QFont>
#include <QList>

// The text measure of the real fonts: a style's font at a pixel size equal to its point size, so that
// one point is one unit whatever the device, with unhinted metrics that the printer reproduces. Lines
// break at word boundaries, or anywhere in a paragraph with a run no line holds (TextWrap), and, where
// the style says so, at each line break.
//
// The lines of the last few long texts are kept: a page measures a clue to see whether it fits, again
// once it is placed, and its painter breaks it into lines once more, and the preview lays its page out
// anew on every change of a setting; each time, a long text was laid out whole (seconds for a clue of a
// million characters).
class FontMetricsMeasure : public TextMeasure
{
public:
    qreal width(const TextStyle &style, const QString &text) override;
    QStringList lines(const TextStyle &style, const QString &text, int wrapWidth) override;
    int lineHeight(const TextStyle &style) override;
    // Kept for the last few parts, found by the part's own shared text: no page compares or copies a
    // long clue to find its lines.
    QStringList joinedLines(const TextStyle &style, const QString &part, const QString &suffix,
                            int wrapWidth) override;

    // The font that draws a style; a size of 0 or less is 1 point.
    static QFont font(const TextStyle &style);

    // Texts of at least this many characters have their lines kept, the most recent keptTexts of them.
    static constexpr qsizetype keptFrom = 4096;
    static constexpr qsizetype keptTexts = 8;

private:
    struct Kept
    {
        TextStyle style;
        int wrapWidth = 0;
        QString text;
        QStringList lines;
    };
    QList<Kept> m_kept; // the most recent first

    struct KeptJoined
    {
        TextStyle style;
        int wrapWidth = 0;
        QString part; // shares the part's text, which therefore cannot change under it
        QString suffix;
        QStringList lines;
    };
    QList<KeptJoined> m_keptJoined; // the most recent first
};
