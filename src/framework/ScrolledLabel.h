#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

// A multi-line label that scrolls in its place when a screen's fonts make its text taller than the
// place: a frameless scroll area with a vertical scroll bar as needed, holding a wrapped label aligned
// top left. The window grows the area to show its texts whole where it has the room.
namespace ScrolledLabel {

// Creates the area, named `areaName`, at the place given in `form` coordinates (as
// FormControls::createOnForm does) on `parent`, and the label, named `labelName`, inside it.
QLabel *create(QWidget *form, QWidget *parent, const char *areaName, const char *labelName,
               const QRect &place, const QString &text = QString());

// Shows the text. The area, which takes the keyboard focus to scroll, reads as the text to a screen
// reader; set the text of a label made here through this, so that the two stay alike.
void setText(QLabel *label, const QString &text);

// The scroll area that holds the label, or nullptr for a label made otherwise.
QWidget *areaOf(const QLabel *label);

// The pixels the label's area must grow so that each of the texts shows whole at the area's width;
// 0 when they all do. The label keeps its text.
int growthFor(const QLabel *label, const QStringList &texts);

// Grows the label's area so that each of the texts shows whole, moves the controls that stand below
// the area on the same parent down as far, and answers how far; the parent's own size is the caller's.
int growToShow(QLabel *label, const QStringList &texts);

} // namespace ScrolledLabel
