#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

class QAccessibleInterface;
class QInputMethodEvent;
class QMimeData;
class QObject;
class QTextBlock;
class QTextCursor;
class QTextDocument;

// A text document makes a paragraph break of every line break put into it (CR, LF, CR LF, U+2029) and
// of its own frame marks U+FDD0 and U+FDD1, and reads every break out as U+2029. A break made here keeps
// the character it stands for in its format, as an object type: the document's undo and redo put a
// removed break back with its format, whichever edit removed it, and text put in never takes an object
// type from the text beside it (the cursor drops it), so that a break typed, pasted or dropped in keeps
// nothing.
namespace MarkedBreaks {

// U+FDD0 and U+FDD1, which a text document holds only as paragraph breaks.
inline bool isFrameMark(QChar c)
{
    return c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

bool holdsFrameMark(QStringView text);

// Puts the text in place of the cursor's selection as one edit, each character for which kept() holds as
// a break that keeps it (a plain break for `plain`), the rest as QTextCursor::insertText puts it in.
void insert(QTextCursor &cursor, QStringView text, bool (*kept)(QChar), QChar plain);

// The character the break before the block keeps, `plain` for a break that keeps none.
QChar keptBefore(const QTextBlock &block, QChar plain);

// The document's characters from position on, each break read as the character it keeps.
QString read(const QTextDocument &document, int position, int count, QChar plain);

// The selection's text as Qt copies it (each break and U+2028 a line feed, a no-break space a space),
// but each break that keeps a frame mark as that mark, so that a copy or a drag of one puts it back as
// itself; nothing when the selection holds no such break.
std::optional<QString> copied(const QTextCursor &selection);

// Gives the copy of the selection, as a text field makes it, the selection's frame marks as themselves.
void keepFrameMarks(QMimeData &copy, const QTextCursor &selection);

// Runs an input method's event whose commit string holds a frame mark as one edit of the field's document.
// The field's own handling (`handle`) would put each mark in as a plain break: it is given the event's end
// of the composition, then its new composition and attributes, and between them `put` puts the commit in
// place of the part it replaces (the field's cursor being `field`, its selection removed first, as the
// field's handling removes it), as the field's paste puts a text in.
void commit(const QTextCursor &field, const QInputMethodEvent &event,
            const std::function<void(QInputMethodEvent *)> &handle,
            const std::function<void(QTextCursor &, const QString &)> &put);

// A field that holds frame marks as breaks that keep them takes the text an assistive tool puts in through
// its own path, as a paste: Qt's own interface of a text field inserts, replaces and sets text as
// QTextCursor::insertText does, each frame mark a plain break.
class ToolTextTarget
{
public:
    // Puts the text in place of the field's characters [start, end), positions as the field's accessible
    // text counts them, as the field's paste puts a text in.
    virtual void putToolText(int start, int end, const QString &text) = 0;

protected:
    ~ToolTextTarget() = default;
};

// An interface factory (QAccessible::InterfaceFactory) that gives an object of a ToolTextTarget class the
// interface Qt makes for it, but for the text a tool inserts, replaces or sets (its value), which goes to
// putToolText.
QAccessibleInterface *toolTextInterface(const QString &className, QObject *object);

} // namespace MarkedBreaks
