#pragma once

#include <QColor>
#include <QString>

// Hex colour strings, "#RRGGBB": written in upper case, read in either case. The colour well and the
// start-up reading of the highlight colour share these, so both give the same colour for any text.
namespace HexColour {

// The low 24 bits of the number that the hexadecimal digits beginning the text spell; 0 when it begins
// with none. Longer runs of digits keep only their last six, so a colour never overflows.
quint32 leadingValue(const QString &text);
// The colour whose red, green and blue are the three low bytes of n, red the highest.
QColor colourOf(qint64 n);
// The colour of a text: its first "#" removed, then the leading hexadecimal digits.
QColor parse(const QString &text);
// "#" and two upper-case hexadecimal digits each for red, green and blue.
QString format(const QColor &colour);

} // namespace HexColour
