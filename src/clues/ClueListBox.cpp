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
        // The text starts where the cell starts it, whatever its direction.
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
    // in the other direction where the cell drew the run's first words. The cursor at the text's start
    // where that is in view, else where the cell cut the text.
    const int width = LineEditView::shownWidth(field);
    const QList<ShownText::Span> drawnRuns = LineEditView::runs(field, 0, int(drawn));
    const ShownText::Span window = ShownText::widestShown(
        drawnRuns, ShownText::windows(LineEditView::usedWidth(field), width, drawnRuns));
    for (const int cursor : {0, int(drawn)}) {
        const int x = LineEditView::cursorX(field, cursor);
        if (x >= window.left && x < window.left + width) {
            LineEditView::scrollTo(field, int(window.left), cursor);
            return;
        }
    }
    field.setCursorPosition(0);
}

std::optional<std::pair<int, int>> ClueListBox::secondClickWord(const QLineEdit &field,
                                                                const QPoint &point) const
{
    constexpr std::pair<int, int> nothing{-1, -1};
    // The word the cell drew under the pointer, which the field may show a little to one side; where the
    // cell drew no whole word (its "…", beside its text), the word the field's own double-click selects.
    const auto [drawnStart, drawnEnd] = drawnWordAt(m_editRow, m_editColumn, field.mapTo(viewport(), point));
    // Where what the field shows cannot be read, only a text it shows whole, as the cell did, is seen.
    if (!LineEditView::available()) {
        if (!showsWhole(field))
            return nothing;
        if (drawnStart < 0)
            return std::nullopt;
        return std::pair{int(drawnStart), int(drawnEnd)};
    }
    const auto [start, end] =
        drawnStart >= 0 ? std::pair{int(drawnStart), int(drawnEnd)} : LineEditView::wordAt(field, point);
    if (!ShownText::maySelect(start, end, m_drawn, LineEditView::runs(field, start, end),
                              LineEditView::visible(field, field.cursorPosition())))
        return nothing;
    return std::pair{start, end};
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
    // The pointer beyond the field stands at its edge.
    point.setX(std::clamp(point.x(), 0, field.width() - 1));
    int to = field.cursorPositionAt(point);
    if (LineEditView::available()) {
        // Only over characters the cell drew, as far as the field shows them, which is as it was while
        // the cursor stays in view. The field may show more than the cell drew, or show it to one side
        // of where the cell drew it (English words after a Hebrew one, which the field lays out from its
        // left): the characters the field shows at its far edge then may be ones the cell never drew.
        const ShownText::Span shown = LineEditView::visible(field, field.cursorPosition());
        const auto fits = [&](int position) {
            const int x = LineEditView::cursorX(field, position);
            const int start = std::min(m_dragAnchor, position);
            const int end = std::max(m_dragAnchor, position);
            return x >= shown.left && x < shown.right &&
                   ShownText::maySelect(start, end, m_drawn, LineEditView::runs(field, start, end), shown);
        };
        // At an edge the nearest position may be one the field does not show (a character the edge cuts,
        // or the far end of a run in the other direction) or one the cell did not draw: further in, then,
        // as far as the field's middle.
        const int inward = point.x() < field.width() / 2 ? 2 : -2;
        for (int step = 0; step < field.width() / 4 && !fits(to); ++step) {
            point.rx() += inward;
            to = field.cursorPositionAt(point);
        }
        if (!fits(to))
            return;
    }
    // Where what the field shows cannot be read, it shows the whole text, as far as the cell drew it.
    to = std::min(to, int(m_drawn));
    field.setSelection(m_dragAnchor, to - m_dragAnchor);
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
    m_dragAnchor = -1;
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
            if (m_dragAnchor >= 0 && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
                if (auto *field = qobject_cast<QLineEdit *>(watched))
                    dragSecondClick(*field, static_cast<QMouseEvent *>(event)->position().toPoint());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragAnchor = -1;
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
                const std::optional<std::pair<int, int>> word = secondClickWord(*field, point);
                if (word && word->first < 0) {
                    m_keepingClick = true;
                    return true;
                }
                // The field's own double-click first, which also readies its triple click.
                field->event(event);
                if (word)
                    field->setSelection(word->first, word->second - word->first);
                m_dragAnchor = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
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
