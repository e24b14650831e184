#include "framework/ARListBox.h"

#include "framework/DrawnPrefix.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <algorithm>

namespace {

// Paints the holder's background or the tint under each cell, then the cell as usual, then the line.
// A long text is drawn from its start alone (DrawnPrefix), which looks the same in the cell.
class ARListBoxDelegate : public QStyledItemDelegate
{
public:
    explicit ARListBoxDelegate(ARListBox *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_list->Event_CellBackgroundPaint(*painter, option.rect, index.row(), index.column());
        // No hover or current-cell marks: the tint and the selection are the only row backgrounds.
        QStyleOptionViewItem cell = option;
        cell.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        // As QStyledItemDelegate paints, with only as much of a long text as the cell can show.
        initStyleOption(&cell, index);
        cell.text = DrawnPrefix::forCell(cell.text, cell.font, cell.rect.size());
        const QWidget *widget = cell.widget;
        (widget ? widget->style() : QApplication::style())
            ->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        const int style = m_list->GridLinesHorizontal();
        if (style == ARListBox::DottedLines || style == ARListBox::SolidLines) {
            painter->save();
            painter->setPen(QPen(QColor(192, 192, 192), 1,
                                 style == ARListBox::DottedLines ? Qt::DotLine : Qt::SolidLine));
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->restore();
        }
    }

    // How many characters of the index's text, from its start, its cell draws in the option's rectangle:
    // of its first line, the others being out of the cell's height, those before the "…" of its elision.
    qsizetype drawnCharacters(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        return drawnLine(option, index).drawn;
    }

    // The word its cell drew at x in the option's rectangle, found as a line edit's double-click finds
    // one: its characters [start, end) in the index's text; (-1, -1) where that word reaches the "…".
    std::pair<qsizetype, qsizetype> drawnWordAt(const QStyleOptionViewItem &option, const QModelIndex &index,
                                                int x) const
    {
        const DrawnLine line = drawnLine(option, index);
        QTextLayout layout(line.elided, line.font);
        const QTextLine laid = layOut(layout, line);
        if (!laid.isValid())
            return {-1, -1};
        // On the "…", the word drawn beside it, toward the line's start: where the cell cut a right-to-left
        // run, that is the run's first word.
        qreal across = x - line.left;
        const QStringView cut = QStringView(line.elided).mid(line.drawn);
        const int mark = cut.startsWith(u'\u2026') ? 1 : cut.startsWith(u"...") ? 3 : 0;
        if (mark > 0) {
            const qreal one = laid.cursorToX(int(line.drawn));
            const qreal other = laid.cursorToX(int(line.drawn) + mark);
            if (across >= std::min(one, other) && across <= std::max(one, other))
                across =
                    line.direction == Qt::RightToLeft ? std::max(one, other) + 1 : std::min(one, other) - 1;
        }
        return wordAtCursor(layout, line, laid.xToCursor(across));
    }

    // The words its cell drew whole, those a line edit's double-click finds, in the text's order.
    QList<std::pair<qsizetype, qsizetype>> drawnWords(const QStyleOptionViewItem &option,
                                                      const QModelIndex &index) const
    {
        const DrawnLine line = drawnLine(option, index);
        QTextLayout layout(line.elided, line.font);
        QList<std::pair<qsizetype, qsizetype>> words;
        if (!layOut(layout, line).isValid())
            return words;
        for (qsizetype cursor = 0; cursor < line.drawn; ++cursor) {
            // On a space, the steps find the word before it, or the spaces.
            const auto [start, end] = wordAtCursor(layout, line, int(cursor));
            if (start < 0 || start >= end || line.text.at(start).isSpace() || line.text.at(end - 1).isSpace())
                continue;
            if (words.isEmpty() || words.last() != std::pair(start, end))
                words.append({start, end});
        }
        return words;
    }

    // Where its cell draws each character it draws (drawnCharacters of them) in the option's rectangle:
    // the x of the edge the character starts at, its left in a left-to-right run, its right in a
    // right-to-left one.
    QList<qreal> drawnPositions(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        const DrawnLine line = drawnLine(option, index);
        QTextLayout layout(line.elided, line.font);
        const QTextLine laid = layOut(layout, line);
        QList<qreal> positions;
        if (!laid.isValid())
            return positions;
        positions.reserve(line.drawn);
        for (qsizetype i = 0; i < line.drawn; ++i)
            positions.append(line.left + laid.cursorToX(int(i)));
        return positions;
    }

    // Where its cell draws each character it draws (drawnCharacters of them) in the option's rectangle: the
    // x of the left and of the right of its glyphs' advances, a space's too. Where runs of two directions
    // meet, a cursor position has two places, so the edges of a character are not those of its cursors.
    QList<ShownText::Span> drawnExtents(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        const DrawnLine line = drawnLine(option, index);
        QTextLayout layout(line.elided, line.font);
        const QTextLine laid = layOut(layout, line);
        QList<ShownText::Span> extents;
        if (!laid.isValid())
            return extents;
        extents.reserve(line.drawn);
        for (qsizetype i = 0; i < line.drawn; ++i) {
            const qreal at = laid.cursorToX(int(i));
            ShownText::Span extent{at, at};
            bool placed = false;
            for (const QGlyphRun &run : laid.glyphRuns(int(i), 1)) {
                const QList<QPointF> positions = run.positions();
                const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
                for (qsizetype g = 0; g < positions.size() && g < advances.size(); ++g) {
                    const qreal left = positions.at(g).x();
                    const qreal right = left + advances.at(g).x();
                    extent.left = placed ? std::min(extent.left, left) : left;
                    extent.right = placed ? std::max(extent.right, right) : right;
                    placed = true;
                }
            }
            extents.append({line.left + extent.left, line.left + extent.right});
        }
        return extents;
    }

private:
    // The first line of a cell's text as the cell draws it, "…" included, where it starts and how wide it
    // may be, and how many of the text's characters it shows.
    struct DrawnLine
    {
        QString elided;
        QString text;
        qsizetype drawn = 0;
        int left = 0;
        int width = 0;
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        Qt::Alignment alignment;
    };

    // Lays the line out as the style does: in the cell's direction, from the left of its text rectangle.
    static QTextLine layOut(QTextLayout &layout, const DrawnLine &line)
    {
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(line.direction);
        textOption.setAlignment(QStyle::visualAlignment(line.direction, line.alignment));
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine laid = layout.createLine();
        if (laid.isValid())
            laid.setLineWidth(line.width);
        layout.endLayout();
        return laid;
    }

    // The word at the cursor, found with the steps of a line edit's double-click: its characters [start, end)
    // in the text; (-1, -1) where it reaches the "…".
    static std::pair<qsizetype, qsizetype> wordAtCursor(const QTextLayout &layout, const DrawnLine &line,
                                                        int cursor)
    {
        const int next = std::min<int>(cursor + 1, int(line.elided.size()));
        const int start = layout.previousCursorPosition(next, QTextLayout::SkipWords);
        int end = layout.nextCursorPosition(start, QTextLayout::SkipWords);
        while (end > cursor && line.elided.at(end - 1).isSpace())
            --end;
        if (end > line.drawn)
            return {-1, -1};
        // A word the "…" cut is not drawn whole: the same steps on the text from the word on.
        if (end == line.drawn && line.drawn < line.text.size()) {
            const QString from = line.text.mid(start, line.drawn - start + 64);
            QTextLayout whole(from, line.font);
            int wholeEnd = whole.nextCursorPosition(0, QTextLayout::SkipWords);
            while (wholeEnd > 0 && from.at(wholeEnd - 1).isSpace())
                --wholeEnd;
            if (start + wholeEnd > end)
                return {-1, -1};
        }
        return {start, end};
    }

    DrawnLine drawnLine(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        // The option as paint() hands it to the style: the style measures the text it holds, which for the
        // whole of a long text takes as long as laying it all out.
        cell.text = DrawnPrefix::forCell(text, cell.font, cell.rect.size());
        const QString &drawn = cell.text;
        const QWidget *widget = cell.widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        // As the style lays a cell's text out: in its text rectangle, less a margin on each side.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
        const int width = textRect.width() - 2 * margin;
        const qsizetype lineEnd = drawn.indexOf(QChar::LineSeparator);
        QString line = drawn.left(lineEnd < 0 ? drawn.size() : lineEnd);
        // A line with more below it that the cell has no room for ends in "…".
        if (lineEnd >= 0)
            line += QChar(u'\u2026');
        const qsizetype textLineEnd = text.indexOf(QChar::LineSeparator);
        DrawnLine result;
        result.elided = QFontMetrics(cell.font).elidedText(line, cell.textElideMode, width);
        result.drawn = DrawnPrefix::shownLength(
            QStringView(text).left(textLineEnd < 0 ? text.size() : textLineEnd), result.elided);
        result.text = text;
        result.left = textRect.left() + margin;
        result.width = width;
        result.font = cell.font;
        result.direction = cell.direction;
        result.alignment = cell.displayAlignment;
        return result;
    }

private:
    ARListBox *m_list;
};

const ARListBoxDelegate *delegateOf(const ARListBox *box)
{
    return static_cast<const ARListBoxDelegate *>(box->itemDelegate());
}

} // namespace

ARListBox::ARListBox(QWidget *parent) : QTableView(parent), m_model(new ARListBoxModel(this))
{
    setModel(m_model);
    setItemDelegate(new ARListBoxDelegate(this));
    setShowGrid(false);
    setAlternatingRowColors(false);
    setWordWrap(false);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed row heights keep a list of half a million rows instant.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->hide();
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, &ARListBox::headerPressed);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ARListBox::change);
}

int ARListBox::ColumnCount() const
{
    return m_model->columnCount();
}

void ARListBox::setColumnCount(int count)
{
    m_model->setColumns(count);
}

QString ARListBox::Heading(int column) const
{
    return m_model->heading(column);
}

void ARListBox::setHeading(int column, const QString &text)
{
    m_model->setHeading(column, text);
}

bool ARListBox::HasHeading() const
{
    return !horizontalHeader()->isHidden();
}

void ARListBox::setHasHeading(bool shown)
{
    horizontalHeader()->setVisible(shown);
}

int ARListBox::ListCount() const
{
    return m_model->rows();
}

void ARListBox::AddRow(const QString &text)
{
    m_model->insertRow(m_model->rows(), {text});
}

void ARListBox::AddRow(const QStringList &cells)
{
    m_model->insertRow(m_model->rows(), cells);
}

void ARListBox::InsertRow(int row, const QString &text)
{
    m_model->insertRow(row, {text});
}

void ARListBox::InsertRow(int row, const QStringList &cells)
{
    m_model->insertRow(row, cells);
}

void ARListBox::RemoveRow(int row)
{
    m_model->removeRow(row);
}

void ARListBox::DeleteAllRows()
{
    m_model->removeAllRows();
}

void ARListBox::setRows(const QStringList &texts)
{
    m_model->setRows(QList<QStringList>{texts});
}

void ARListBox::setRows(const QList<QStringList> &rows)
{
    QList<QStringList> columns(m_model->columnCount());
    for (QStringList &column : columns)
        column.reserve(rows.size());
    for (const QStringList &row : rows)
        for (qsizetype c = 0; c < columns.size(); ++c)
            columns[c].append(c < row.size() ? row.at(c) : QString());
    m_model->setRows(std::move(columns));
}

void ARListBox::setRows(const TextLines &lines)
{
    m_model->setRows(lines);
}

QString ARListBox::Cell(int row, int column) const
{
    return m_model->text(row, column);
}

void ARListBox::setCell(int row, int column, const QString &text)
{
    m_model->setText(row, column, text);
}

QVariant ARListBox::CellTag(int row, int column) const
{
    return m_model->tag(row, column);
}

void ARListBox::setCellTag(int row, int column, const QVariant &tag)
{
    m_model->setTag(row, column, tag);
}

ARListBox::Kind ARListBox::CellType(int row, int column) const
{
    return m_model->cellType(row, column);
}

void ARListBox::setCellType(int row, int column, Kind type)
{
    m_model->setCellType(row, column, type);
}

bool ARListBox::CellCheck(int row, int column) const
{
    return m_model->checked(row, column);
}

void ARListBox::setCellCheck(int row, int column, bool checked)
{
    m_model->setChecked(row, column, checked);
}

int ARListBox::ListIndex() const
{
    int first = -1;
    for (const QModelIndex &row : selectionModel()->selectedRows())
        if (first < 0 || row.row() < first)
            first = row.row();
    return first;
}

void ARListBox::setListIndex(int row)
{
    if (row < 0 || row >= ListCount()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ARListBox::Selected(int row) const
{
    return row >= 0 && row < ListCount() && selectionModel()->isRowSelected(row);
}

void ARListBox::setSelected(int row, bool selected)
{
    if (row < 0 || row >= ListCount())
        return;
    selectionModel()->select(m_model->index(row, 0),
                             (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                 QItemSelectionModel::Rows);
}

int ARListBox::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void ARListBox::setScrollPosition(int row)
{
    verticalScrollBar()->setValue(row);
}

void ARListBox::setBAlternateRows(bool tinted)
{
    m_alternateRows = tinted;
    viewport()->update();
}

void ARListBox::setGridLinesHorizontal(int style)
{
    m_gridLines = style;
    viewport()->update();
}

void ARListBox::InvalidateCell(int row, int column)
{
    m_model->invalidate(row, column);
    if (row < 0 || column < 0)
        viewport()->update();
}

void ARListBox::setCellBackgroundPaintHandler(CellBackgroundPaintHandler handler)
{
    m_backgroundHandler = std::move(handler);
    viewport()->update();
}

void ARListBox::setCellTextColourHandler(CellTextColourHandler handler)
{
    m_model->setTextColourHandler(std::move(handler));
    viewport()->update();
}

bool ARListBox::CellBackgroundPaint(QPainter &painter, const QRect &cell, int row, int column) const
{
    if (!m_backgroundHandler)
        return false;
    painter.save();
    painter.setClipRect(cell);
    painter.translate(cell.topLeft());
    const bool painted = m_backgroundHandler(painter, QRect(QPoint(0, 0), cell.size()), row, column);
    painter.restore();
    return painted;
}

bool ARListBox::Event_CellBackgroundPaint(QPainter &painter, const QRect &cell, int row, int column) const
{
    if (CellBackgroundPaint(painter, cell, row, column))
        return true;
    if (m_alternateRows && row % 2 == 0)
        painter.fillRect(cell, alternateRowColour());
    return false;
}

QModelIndex ARListBox::drawnCell(int row, int column, QStyleOptionViewItem &option) const
{
    const QModelIndex index = m_model->index(row, column);
    if (index.isValid()) {
        initViewItemOption(&option);
        option.rect = visualRect(index);
    }
    return index;
}

qsizetype ARListBox::drawnCharacters(int row, int column) const
{
    QStyleOptionViewItem option;
    const QModelIndex index = drawnCell(row, column, option);
    return index.isValid() ? delegateOf(this)->drawnCharacters(option, index) : 0;
}

std::pair<qsizetype, qsizetype> ARListBox::drawnWordAt(int row, int column, const QPoint &point) const
{
    QStyleOptionViewItem option;
    const QModelIndex index = drawnCell(row, column, option);
    if (!index.isValid() || !option.rect.contains(point))
        return {-1, -1};
    return delegateOf(this)->drawnWordAt(option, index, point.x());
}

QList<ShownText::Span> ARListBox::drawnExtents(int row, int column) const
{
    QStyleOptionViewItem option;
    const QModelIndex index = drawnCell(row, column, option);
    return index.isValid() ? delegateOf(this)->drawnExtents(option, index) : QList<ShownText::Span>();
}

QList<std::pair<qsizetype, qsizetype>> ARListBox::drawnWords(int row, int column) const
{
    QStyleOptionViewItem option;
    const QModelIndex index = drawnCell(row, column, option);
    return index.isValid() ? delegateOf(this)->drawnWords(option, index)
                           : QList<std::pair<qsizetype, qsizetype>>();
}

QList<qreal> ARListBox::drawnPositions(int row, int column) const
{
    QStyleOptionViewItem option;
    const QModelIndex index = drawnCell(row, column, option);
    return index.isValid() ? delegateOf(this)->drawnPositions(option, index) : QList<qreal>();
}

void ARListBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    emit mouseDown(point);
    QTableView::mousePressEvent(event);
    // The rows may have changed under the press; the cell is the one under the point now.
    const QModelIndex cell = indexAt(point);
    if (cell.isValid())
        emit cellClick(cell.row(), cell.column());
}

void ARListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()).isValid())
        emit doubleClick();
}
