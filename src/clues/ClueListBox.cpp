#include "clues/ClueListBox.h"

#include "clues/ClueListUndo.h"
#include "clues/LongClueEdit.h"
#include "framework/DrawnPrefix.h"
#include "framework/LineEditView.h"
#include "framework/ShownText.h"
#include "framework/StepDelay.h"
#include "framework/WindowHold.h"
#include "storage/PlistLimits.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

namespace {

// Whether a frameless line edit has room for the whole of its text, which it lays 2 pixels in from each
// side. A text longer than a cell draws whole is taken as too wide: only characters without width make
// such a text fit, and measuring it can take as long as laying it out.
bool showsWhole(const QLineEdit &field)
{
    const QString shown = field.displayText();
    if (shown.size() > DrawnPrefix::wholeUpTo)
        return false;
    return QFontMetricsF(field.font()).horizontalAdvance(shown) + 1 < field.contentsRect().width() - 4;
}

// Lays the field's line out in the direction given, whatever its text's first strong character. Qt's line
// edit takes its direction from that character and changes it only on the direction keys, which the
// desktop sends on some systems; the key goes to the field alone, past every event filter.
void setTextDirection(QLineEdit &field, Qt::LayoutDirection direction)
{
    QKeyEvent key(QEvent::KeyPress, direction == Qt::RightToLeft ? Qt::Key_Direction_R : Qt::Key_Direction_L,
                  Qt::NoModifier);
    field.event(&key);
}

// Whether the field shows the position's cursor within the part of its line it shows.
bool showsCursorAt(const QLineEdit &field, int position, ShownText::Span shown)
{
    const int x = LineEditView::cursorX(field, position);
    return x >= shown.left && x < shown.right;
}

// Selects the characters [start, end), the cursor at the end `cursorAtStart` names unless the part of its
// line the field shows does not hold that one and holds the other: a line edit scrolls to its cursor, and
// in a line of two directions the two ends of a word may lie far apart.
void selectShown(QLineEdit &field, int start, int end, bool cursorAtStart,
                 std::optional<ShownText::Span> shown)
{
    if (shown && !showsCursorAt(field, cursorAtStart ? start : end, *shown) &&
        showsCursorAt(field, cursorAtStart ? end : start, *shown))
        cursorAtStart = !cursorAtStart;
    if (cursorAtStart)
        field.setSelection(end, start - end);
    else
        field.setSelection(start, end - start);
}

} // namespace

ClueListBox::ClueListBox(QWidget *parent) : ARListBox(parent)
{
    // Made before any editor opens, so that the kit sees every edit.
    new ClueListUndo(this);
    connect(this, &ARListBox::headerPressed, this, &ClueListBox::headingClicked);
}

void ClueListBox::EditCell(int row, int column)
{
    if (row < 0 || row >= ListCount() || column < 0 || column >= ColumnCount())
        return;
#ifdef TAVELIN_DELAY_CLUE_EDITOR_OPEN
    StepDelay::spin(TAVELIN_DELAY_CLUE_EDITOR_OPEN);
#endif
    finishEditing();
    scrollTo(listModel()->index(row, column));
    m_editRow = row;
    m_editColumn = column;
    m_editOriginal = Cell(row, column);
    m_openedByPress = m_inPress;
    m_drawn = drawnCharacters(row, column);
    // The longest clue a document holds, or the clue shown when it is longer.
    const qsizetype maxLength = std::max<qsizetype>(PlistLimits::textCharacters, m_editOriginal.size());
    QWidget *editor = nullptr;
    const auto edited = [this](const QString &text) {
        if (m_editRow < 0)
            return;
        // What the cell drew is no longer what the editor holds.
        m_openedByPress = false;
        setCell(m_editRow, m_editColumn, text);
        emit cellTextChange(m_editRow, m_editColumn);
    };
    if (m_editOriginal.size() > longLine) {
        auto *field = new LongClueEdit(maxLength, viewport());
        field->setFont(font());
        field->viewport()->installEventFilter(this);
        connect(field, &LongClueEdit::textEdited, this, edited);
        connect(field, &LongClueEdit::returnPressed, this, [this] { closeEditor(true); });
        editor = field;
    } else {
        auto *field = new QLineEdit(viewport());
        field->setFrame(false);
        // The text laid out as the cell lays it out: in the list's direction, from where the cell starts
        // it, whatever the text's own direction.
        setTextDirection(*field, layoutDirection());
        field->setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft));
        // A line edit cuts its text at 32,767 characters unless told otherwise.
        field->setMaxLength(int(maxLength));
        field->setText(m_editOriginal);
        connect(field, &QLineEdit::textEdited, this, edited);
        connect(field, &QLineEdit::returnPressed, this, [this] { closeEditor(true); });
        editor = field;
    }
    // Named as its column and the row's word ("Clue for cat"), so that a screen reader says what is edited.
    editor->setAccessibleName(column == 0 ? Heading(0)
                                          : Heading(column) + QStringLiteral(" for ") + Cell(row, 0));
    // Placed before it shows: the undo kit reads the row from the editor's place.
    editor->setGeometry(visualRect(listModel()->index(row, column)));
    editor->installEventFilter(this);
    m_editor = editor;
    editor->show();
    // Shown first, so that the field lays the text out once, at its width.
    if (auto *field = qobject_cast<LongClueEdit *>(editor))
        field->setText(m_editOriginal);
    // The editor shows what the cell showed, so that the second click of a double-click falls on the word
    // the user saw there: a line edit keeps its cursor in view, and its text set puts the cursor at the
    // end.
    else if (auto *field = qobject_cast<QLineEdit *>(editor); !showsWhole(*field))
        showDrawnPart(*field, m_drawn);
    editor->setFocus(Qt::OtherFocusReason);
}

void ClueListBox::showDrawnPart(QLineEdit &field, qsizetype drawn)
{
    // Elsewhere the field shows its start, which is what the cell drew unless a run goes the other way.
    if (!LineEditView::available()) {
        field.setCursorPosition(0);
        return;
    }
    // The part of the line with most of what the cell drew: its start, as a rule, but the far end of a run
    // in the other direction where the cell drew the run's first words ("Note: " and Hebrew).
    const int width = LineEditView::shownWidth(field);
    const int used = LineEditView::usedWidth(field);
    const QList<ShownText::Span> drawnRuns = LineEditView::runs(field, 0, int(drawn));
    const ShownText::Span window =
        ShownText::widestShown(drawnRuns, ShownText::windows(used, width, drawnRuns));
    // That part scrolled so that its characters lie where the cell drew them, with a margin where that
    // leaves blank at an end of the line (where the cell drew its "…" after the first characters of a
    // right-to-left clue).
    const ShownText::Span shown = placeDrawn(field, 0, int(drawn), window);
    // The cursor at the text's start where that is in view, else where the cell cut the text, else before
    // the first character the cell drew that is.
    const auto place = [&](int cursor) {
        if (!showsCursorAt(field, cursor, shown))
            return false;
        LineEditView::scrollTo(field, int(shown.left), cursor);
        return true;
    };
    if (place(0) || place(int(drawn)))
        return;
    for (qsizetype i = 1; i < drawn; ++i)
        if (place(int(i)))
            return;
    field.setTextMargins(0, 0, 0, 0);
    field.setCursorPosition(0);
}

ShownText::Span ClueListBox::placeDrawn(QLineEdit &field, int start, int end, ShownText::Span window)
{
    // Placed as the field shows its line without margins.
    field.setTextMargins(0, 0, 0, 0);
    const QList<qreal> cell = drawnPositions(m_editRow, m_editColumn);
    const int left = field.x() + LineEditView::shownLeft(field);
    QList<ShownText::Placed> characters;
    characters.reserve(end - start);
    for (int i = start; i < std::min<qsizetype>(end, cell.size()); ++i)
        characters.append({cell.at(i) - left, qreal(LineEditView::cursorX(field, i))});
    const ShownText::Placement placed =
        ShownText::placement(ShownText::placingScroll(characters, window), LineEditView::textEnd(field),
                             LineEditView::shownWidth(field));
    field.setTextMargins(placed.leftMargin, 0, placed.rightMargin, 0);
    return {qreal(placed.scroll), qreal(placed.scroll + LineEditView::shownWidth(field))};
}

void ClueListBox::selectDrawn(QLineEdit &field, int start, int end, bool cursorAtStart)
{
    // The window of the line that holds the characters, a pixel wider for the edge each starts at.
    const qreal at = LineEditView::cursorX(field, start);
    ShownText::Span window{at, at};
    for (const ShownText::Span run : LineEditView::runs(field, start, end)) {
        window.left = std::min(window.left, run.left);
        window.right = std::max(window.right, run.right);
    }
    const ShownText::Span shown = placeDrawn(field, start, end, {window.left - 1, window.right + 1});
    const bool atStart =
        showsCursorAt(field, start, shown) && (cursorAtStart || !showsCursorAt(field, end, shown));
    LineEditView::scrollTo(field, int(shown.left), atStart ? start : end);
    selectShown(field, start, end, cursorAtStart, shown);
}

std::optional<ClueListBox::SecondClick> ClueListBox::secondClickWord(const QLineEdit &field,
                                                                     const QPoint &point) const
{
    constexpr SecondClick nothing;
    // The word the cell drew under the pointer, which the field may show a little to one side; where the
    // cell drew no whole word (its "…", beside its text), the word the field's own double-click selects.
    const auto [drawnStart, drawnEnd] = drawnWordAt(m_editRow, m_editColumn, field.mapTo(viewport(), point));
    // Where what the field shows cannot be read, only a text it shows whole, as the cell did, is seen.
    if (!LineEditView::available()) {
        if (!showsWhole(field))
            return nothing;
        if (drawnStart < 0)
            return std::nullopt;
        return SecondClick{int(drawnStart), int(drawnEnd)};
    }
    const std::pair<int, int> fieldWord = LineEditView::wordAt(field, point);
    const auto [start, end] = drawnStart >= 0 ? std::pair{int(drawnStart), int(drawnEnd)} : fieldWord;
    // The field shows the word where the cell drew it, though a run of it may lie out of sight (a Hebrew
    // word holding a Latin letter, whose Hebrew letters the field lays out at the far end of the run
    // they begin).
    const bool inPlace = drawnStart >= 0 && fieldWord == std::pair{start, end};
    if (inPlace || ShownText::maySelect(start, end, m_drawn, LineEditView::runs(field, start, end),
                                        LineEditView::visible(field, field.cursorPosition())))
        return SecondClick{start, end};
    // The field shows other characters where the cell drew the word (the first words of a run that the
    // cell's "…" cut, which the field lays out at the run's far end).
    if (drawnStart >= 0)
        return SecondClick{start, end, true};
    return nothing;
}

bool ClueListBox::isBlindSecondClick(QWidget *target, const QPoint &point) const
{
    if (LongClueEdit *field = activeLongEditor(); field && target == field->viewport()) {
        const auto [start, end] = field->wordAt(point);
        return end > m_drawn || !field->showsWhole(start, end);
    }
    return false;
}

void ClueListBox::dragSecondClick(QLineEdit &field, QPoint point)
{
    const auto [wordStart, wordEnd] = m_dragWord;
    if (!LineEditView::available()) {
        // Where what the field shows cannot be read, it shows the whole text, as far as the cell drew it.
        point.setX(std::clamp(point.x(), 0, field.width() - 1));
        const int to = std::min(field.cursorPositionAt(point), int(m_drawn));
        selectShown(field, std::min(wordStart, to), std::max(wordEnd, to), to < wordStart, std::nullopt);
        return;
    }
    // By whole words, from the double-click's word toward the pointer, over words the cell drew between
    // the two only, found where the cell drew them: the field may show more than the cell drew (after the
    // cell's "…"), it lays a run the "…" cut out elsewhere, and in a line of two directions the words next
    // to the word in the text may lie far from it.
    if (m_drawnExtents.isEmpty()) {
        m_drawnExtents = drawnExtents(m_editRow, m_editColumn);
        for (const auto &[start, end] : drawnWords(m_editRow, m_editColumn))
            m_drawnWords.append({start, end});
    }
    const DrawnWords::Range reached = DrawnWords::extended(m_drawnExtents, m_drawnWords, {wordStart, wordEnd},
                                                           field.mapTo(viewport(), point).x());
    const int start = int(reached.start);
    const int end = int(reached.end);
    // Kept where the field shows it, which is as it was while the cursor stays in view, unless the field
    // shows the word, or what the move adds, elsewhere than the cell drew it.
    const ShownText::Span shown = LineEditView::visible(field, field.cursorPosition());
    const bool addedShown =
        ShownText::maySelect(start, wordStart, m_drawn, LineEditView::runs(field, start, wordStart), shown) &&
        ShownText::maySelect(wordEnd, end, m_drawn, LineEditView::runs(field, wordEnd, end), shown);
    if (m_byDrawn || !addedShown)
        selectDrawn(field, start, end, start < wordStart);
    else
        selectShown(field, start, end, start < wordStart, shown);
}

QLineEdit *ClueListBox::activeEditor() const
{
    return qobject_cast<QLineEdit *>(m_editor.data());
}

LongClueEdit *ClueListBox::activeLongEditor() const
{
    return qobject_cast<LongClueEdit *>(m_editor.data());
}

void ClueListBox::finishEditing()
{
    closeEditor(true);
}

void ClueListBox::closeEditor(bool keep)
{
    QWidget *editor = m_editor.data();
    if (!editor)
        return;
    m_editor.clear();
    const int row = m_editRow;
    const int column = m_editColumn;
    if (!keep && Cell(row, column) != m_editOriginal) {
        setCell(row, column, m_editOriginal);
        emit cellTextChange(row, column);
    }
    m_editRow = -1;
    m_editColumn = -1;
    m_openedByPress = false;
    m_keepingClick = false;
    m_dragWord = {-1, -1};
    m_byDrawn = false;
    m_drawnExtents.clear();
    m_drawnWords.clear();
    const bool hadFocus = editor->hasFocus();
    // Hiding it ends the edit for the undo kit, which then reports the typing as one step.
    editor->hide();
    editor->deleteLater();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

bool ClueListBox::eventFilter(QObject *watched, QEvent *event)
{
    const auto *longEditor = activeLongEditor();
    if (watched == m_editor.data() || (longEditor && watched == longEditor->viewport())) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            m_openedByPress = false;
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Escape) {
                closeEditor(false);
                return true;
            }
            if (key == Qt::Key_Enter) {
                closeEditor(true);
                return true;
            }
            break;
        }
        case QEvent::FocusOut:
            // A context menu takes the focus only for a while; the typing goes on after it.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                closeEditor(true);
            break;
        case QEvent::MouseButtonPress:
            m_openedByPress = false;
            break;
        case QEvent::MouseMove:
            if (m_keepingClick)
                return true;
            if (m_dragWord.first >= 0 && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
                if (auto *field = qobject_cast<QLineEdit *>(watched))
                    dragSecondClick(*field, static_cast<QMouseEvent *>(event)->position().toPoint());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragWord = {-1, -1};
            m_byDrawn = false;
            if (std::exchange(m_keepingClick, false))
                return true;
            break;
        case QEvent::MouseButtonDblClick: {
            auto *editor = static_cast<QWidget *>(watched);
            const QPoint point = static_cast<QMouseEvent *>(event)->position().toPoint();
            emit doubleClickAt(editor->mapTo(viewport(), point));
            // The second click of the double-click whose first opened the editor selects the word the user
            // pointed at in the cell, only what the cell drew and the editor shows whole; else it does
            // nothing, nor does a drag after it.
            if (!std::exchange(m_openedByPress, false))
                break;
            auto *field = qobject_cast<QLineEdit *>(editor);
            if (field && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                const std::optional<SecondClick> word = secondClickWord(*field, point);
                if (word && word->start < 0) {
                    m_keepingClick = true;
                    return true;
                }
                // What the field shows, before its own double-click puts its cursor at the end of a word,
                // which may lie out of sight.
                std::optional<ShownText::Span> shown;
                if (LineEditView::available())
                    shown = LineEditView::visible(*field, field->cursorPosition());
                // The field's own double-click first, which also readies its triple click.
                field->event(event);
                m_byDrawn = word && word->byDrawn;
                if (m_byDrawn) {
                    selectDrawn(*field, word->start, word->end, false);
                } else if (word) {
                    selectShown(*field, word->start, word->end, false, shown);
                }
                m_dragWord = field->hasSelectedText()
                                 ? std::pair{field->selectionStart(), field->selectionEnd()}
                                 : std::pair{field->cursorPosition(), field->cursorPosition()};
                return true;
            }
            if (isBlindSecondClick(editor, point)) {
                m_keepingClick = true;
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return ARListBox::eventFilter(watched, event);
}

void ClueListBox::headingClicked(int column)
{
    finishEditing();
    if (m_headerHandler && m_headerHandler(column))
        return;
    const Qt::SortOrder order = (column == m_sortColumn && m_sortOrder == Qt::AscendingOrder)
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    sortRows(column, order);
}

void ClueListBox::sortRows(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount())
        return;
    finishEditing();
    const QStringList keys = listModel()->columnTexts(column);
    QList<int> sorted(ListCount());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&keys, order](int a, int b) {
        const int result = keys.at(a).compare(keys.at(b), Qt::CaseInsensitive);
        return order == Qt::AscendingOrder ? result < 0 : result > 0;
    });
    QList<QStringList> rows;
    rows.reserve(sorted.size());
    // A cell's tag goes with its row.
    struct Tag
    {
        int row;
        int column;
        QVariant tag;
    };
    QList<Tag> tags;
    for (const int from : std::as_const(sorted)) {
        QStringList cells;
        for (int c = 0; c < ColumnCount(); ++c) {
            cells.append(Cell(from, c));
            if (QVariant tag = CellTag(from, c); tag.isValid())
                tags.append({int(rows.size()), c, std::move(tag)});
        }
        rows.append(cells);
    }
    setRows(rows);
    for (const Tag &cell : std::as_const(tags))
        setCellTag(cell.row, cell.column, cell.tag);
    m_sortColumn = column;
    m_sortOrder = order;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
}

void ClueListBox::clearSort()
{
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    horizontalHeader()->setSortIndicatorShown(false);
}

void ClueListBox::mousePressEvent(QMouseEvent *event)
{
    m_inPress = true;
    ARListBox::mousePressEvent(event);
    m_inPress = false;
}

void ClueListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    ARListBox::mouseDoubleClickEvent(event);
    emit doubleClickAt(event->position().toPoint());
}

void ClueListBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    if (m_menuHandler && m_menuHandler(menu, event->pos().x(), event->pos().y()) && !menu.isEmpty()) {
        const WindowHold hold(this);
        menu.exec(event->globalPos());
    }
    event->accept();
}
