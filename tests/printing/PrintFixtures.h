#pragma once

#include "model/Globals.h"
#include "model/GridMethods.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProperties.h"
#include "printing/TextMeasure.h"

#include "GridPicture.h"

#include <QStringList>
#include <functional>

// Crosswords and a predictable text measure for the printing tests.
namespace PrintFixtures {

// Every character is half the size wide, a line is the size high, and a wrapped text breaks after as
// many characters as fit.
class FixedMeasure : public TextMeasure
{
public:
    qreal width(const TextStyle &style, const QString &text) override
    {
        return text.size() * size(style) / 2.0;
    }
    QStringList lines(const TextStyle &style, const QString &text, int wrapWidth) override
    {
        if (wrapWidth <= 0 || text.isEmpty())
            return {text};
        const int perLine = std::max(1, int(wrapWidth / (size(style) / 2.0)));
        QStringList result;
        for (qsizetype at = 0; at < text.size(); at += perLine)
            result.append(text.mid(at, perLine));
        return result;
    }
    int lineHeight(const TextStyle &style) override { return size(style); }

private:
    static int size(const TextStyle &style) { return std::max(style.size, 1); }
};

// Every printing and crossword field at its start value.
inline void resetAll()
{
    Globals::reset();
    print_properties::reset();
}

// The picture becomes the crossword, numbered, its words taken from the letters, and clue i of each word
// given by the function (an empty text for none).
using GridPicture::loadCrossword;

// An n x n picture with a block wherever row and column are both multiples of the step, every white cell
// holding a letter.
inline QStringList latticePicture(int n, int step)
{
    QStringList rows;
    for (int r = 1; r <= n; ++r) {
        QString row;
        for (int c = 1; c <= n; ++c)
            row += r % step == 0 && c % step == 0 ? QLatin1Char('#') : QChar(u'a' + (r + c) % 26);
        rows.append(row);
    }
    return rows;
}

inline QString numberedClue(int i)
{
    return QStringLiteral("Clue %1").arg(i);
}

} // namespace PrintFixtures
