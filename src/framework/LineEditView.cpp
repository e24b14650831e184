#include "framework/LineEditView.h"

#include "framework/BuiltQt.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QtWidgets/private/qlineedit_p.h>
#include <QtWidgets/private/qwidgetlinecontrol_p.h>

namespace LineEditView {

namespace {

QLineEditPrivate *privateOf(const QLineEdit &field)
{
    // QLineEditPrivate::get takes a non-const pointer, hence the cast; the readers here only read
    // through it.
    return QLineEditPrivate::get(const_cast<QLineEdit *>(&field));
}

QTextLine lineOf(const QLineEdit &field)
{
    return privateOf(field)->control->textLayout()->lineAt(0);
}

// The part of the field its line shows in, as its paint measures it: its contents for the style, less its
// text margins and the 2 pixels it keeps on each side.
QRect lineRect(const QLineEdit &field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.contentsRect();
    // Frame width is the style's default only when the field draws a frame, as its paint sets it.
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    return contents.marginsRemoved(field.textMargins()).adjusted(2, 0, -2, 0);
}

} // namespace

bool available()
{
    return BuiltQt::isRunning();
}

int usedWidth(const QLineEdit &field)
{
    // naturalTextWidth is fractional: 40.4 rounds to 40, and the result is 41.
    return qRound(lineOf(field).naturalTextWidth()) + 1;
}

int shownWidth(const QLineEdit &field)
{
    return lineRect(field).width();
}

int shownLeft(const QLineEdit &field)
{
    return lineRect(field).left();
}

int textEnd(const QLineEdit &field)
{
    // displayText, not text, so a masked field measures the characters it shows.
    const QString text = field.displayText();
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    // With no trailing spaces, or a line not laid out left to right, the end is the whole used
    // width. Otherwise it is the cursor x at the first trailing space, e.g. position 2 for "ab  ".
    if (end == text.size() || privateOf(field)->control->layoutDirection() != Qt::LeftToRight)
        return usedWidth(field);
    return cursorX(field, int(end));
}

int cursorX(const QLineEdit &field, int position)
{
    return qRound(lineOf(field).cursorToX(position));
}

QList<ShownText::Span> runs(const QLineEdit &field, int from, int to)
{
    QList<ShownText::Span> spans;
    if (to <= from)
        return spans;
    // glyphRuns takes a start and a length, hence to - from; each run's bounding box gives one
    // span in line coordinates.
    for (const QGlyphRun &run : lineOf(field).glyphRuns(from, to - from)) {
        const QRectF box = run.boundingRect();
        spans.append({box.left(), box.right()});
    }
    return spans;
}

ShownText::Span visible(const QLineEdit &field, int cursor)
{
    const int width = shownWidth(field);
    const int used = usedWidth(field);
    const int x = cursorX(field, cursor);
    // Starting from the current scroll keeps the move as small as the paint makes it.
    int scroll = privateOf(field)->hscroll;
    // The steps of the field's paint; a line that fits is placed as the field is aligned.
    const Qt::Alignment alignment =
        QStyle::visualAlignment(privateOf(field)->control->layoutDirection(), field.alignment());
    if (used <= width) {
        // Example: width 100 and used 60 give scroll -39 right-aligned and -20 centred, so the
        // span starts left of the line.
        if (alignment & Qt::AlignRight)
            scroll = used - width + 1;
        else if (alignment & Qt::AlignHCenter)
            scroll = (used - width) / 2;
        else
            scroll = 0;
    } else if (x - scroll >= width) {
        // Cursor past the right edge: it lands on the last shown pixel, e.g. x 250 and width 100
        // give scroll 151.
        scroll = x - width + 1;
    } else if (x - scroll < 0 && scroll < used) {
        // Cursor left of the shown part: the scroll moves to the cursor itself.
        scroll = x;
    } else if (used - scroll < width) {
        // A gap after the line's end is closed so the line's end fills the field.
        scroll = used - width + 1;
    } else {
        // A negative scroll left from an earlier alignment is cleared.
        scroll = std::max(0, scroll);
    }
    return {qreal(scroll), qreal(scroll + width)};
}

void scrollTo(QLineEdit &field, int scroll, int cursor)
{
    privateOf(field)->hscroll = scroll;
    // hscroll is written first, so the paint's scroll steps start from it when the cursor moves.
    field.setCursorPosition(cursor);
}

std::pair<int, int> wordAt(const QLineEdit &field, const QPoint &point)
{
    // The steps of the field's double-click (QWidgetLineControl::selectWordAtPos).
    const QTextLayout *layout = privateOf(field)->control->textLayout();
    const QString text = field.text();
    // Not const in Qt, though it changes nothing.
    const int cursor = const_cast<QLineEdit &>(field).cursorPositionAt(point);
    // Looking back from one past the cursor makes a cursor at a word's start find that word, not
    // the one before; the min keeps it inside the text.
    const int next = std::min<int>(cursor + 1, int(text.size()));
    const int start = layout->previousCursorPosition(next, QTextLayout::SkipWords);
    int end = layout->nextCursorPosition(start, QTextLayout::SkipWords);
    // The word stop can fall after the spaces that follow the word; those are dropped, but end
    // never goes below the cursor.
    while (end > cursor && text.at(end - 1).isSpace())
        --end;
    return {start, end};
}

} // namespace LineEditView
