#include "framework/TextWrap.h"

#include <algorithm>

namespace TextWrap {

namespace {

// A space where Qt's line layout ends a word: a space but a no-break one. No character outside the
// Basic Multilingual Plane is a space, so UTF-16 units can be looked at one by one.
bool breaksWord(QChar unit)
{
    return unit.isSpace() && unit.decompositionTag() != QChar::NoBreak;
}

} // namespace

qsizetype longestRun(QStringView text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar unit : text) {
        if (breaksWord(unit)) {
            run = 0;
            continue;
        }
        longest = std::max(longest, ++run);
    }
    return longest;
}

QTextOption::WrapMode modeFor(QStringView text)
{
    return longestRun(text) > longestWordRun ? QTextOption::WrapAnywhere
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

bool breaksLine(QChar unit)
{
    const char16_t u = unit.unicode();
    return u == u'\r' || u == u'\n' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator;
}

QList<QStringView> paragraphs(QStringView text)
{
    QList<QStringView> result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!breaksLine(text[i]))
            continue;
        result.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    result.append(text.sliced(start));
    return result;
}

} // namespace TextWrap
