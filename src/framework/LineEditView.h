#pragma once

#include "framework/ShownText.h"

#include <utility>

class QLineEdit;
class QPoint;

// What a line edit shows of its text, read from the field itself and set there: Qt keeps its scroll and
// its laid-out line in its private headers only, and scrolls only to keep the cursor in view. Positions
// across are in the field's line, 0 at the line's left end.
namespace LineEditView {

// Whether the field can be read and set here: only on the Qt the program was built with (BuiltQt), whose
// private layout the rest reads. Call nothing else where it answers false.
bool available();

// The width of the field's line as its paint measures it, and the width it shows of it.
int usedWidth(const QLineEdit &field);
int shownWidth(const QLineEdit &field);
// Where in the field that part starts.
int shownLeft(const QLineEdit &field);
// Where the field's line ends, less the spaces at the end of its text, which a line laid out left to
// right puts at its right end, after a right-to-left run that ends the text too.
int textEnd(const QLineEdit &field);
// Where the field draws its cursor at the position.
int cursorX(const QLineEdit &field, int position);
// The glyph runs that draw the characters [from, to).
QList<ShownText::Span> runs(const QLineEdit &field, int from, int to);
// The part of its line the field shows once painted with its cursor at `cursor`: its paint scrolls the
// cursor into view, as little as it can from where it was.
ShownText::Span visible(const QLineEdit &field, int cursor);
// Shows the part of a line wider than the field from `scroll` on, with its cursor at `cursor`, which
// must be in that part; its paint keeps the part while it shows the cursor.
void scrollTo(QLineEdit &field, int scroll, int cursor);
// The characters [start, end) that a double-click at the point in the field selects, as the field's
// own double-click selects them.
std::pair<int, int> wordAt(const QLineEdit &field, const QPoint &point);

} // namespace LineEditView
