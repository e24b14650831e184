#pragma once

#include <QList>
#include <QStringView>
#include <QTextOption>

// How a text is wrapped into lines. Qt's word wrapping (WrapAtWordBoundaryOrAnywhere) looks for the end
// of a word before it breaks one wider than the line, and does so again on every line of it, so a run
// without a space takes time that grows with the square of its length: minutes for a million
// characters. A text that holds a run far longer than any line is wrapped anywhere instead, which
// takes time in proportion to the text; every other text is wrapped at word boundaries.
namespace TextWrap {

// The longest run of characters without a breaking space that is still wrapped at word boundaries:
// far more than a line holds, and short enough that laying it out costs next to nothing.
inline constexpr qsizetype longestWordRun = 1024;

// The length of the longest run of the text's UTF-16 units without a space where a line may break
// (any space but a no-break space).
qsizetype longestRun(QStringView text);

// WrapAnywhere for a text that holds a run longer than longestWordRun, WrapAtWordBoundaryOrAnywhere
// for every other text.
QTextOption::WrapMode modeFor(QStringView text);

// Whether the unit breaks a line: CR, LF, U+2028 (line separator) or U+2029 (paragraph separator).
bool breaksLine(QChar unit);

// The paragraphs of a text: the parts between its line breaks, CR LF counting as one. A text that ends
// with a break ends with an empty paragraph, as a text field shows it; a text without one is a single
// paragraph.
QList<QStringView> paragraphs(QStringView text);

} // namespace TextWrap
