#include "framework/TextWrap.h"

#include <algorithm>

namespace TextWrap {

namespace {

// A space where Qt's line layout ends a word: a space but a no-break one. No character outside the
// Basic Multilingual Plane is a space, so UTF-16 units can be looked at one by one.
bool breaksLine(QChar unit)
{
    return unit.isSpace() && unit.decompositionTag() != QChar::NoBreak;
}

} // namespace

qsizetype longestRun(QStringView text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar unit : text) {
        if (breaksLine(unit)) {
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

} // namespace TextWrap
