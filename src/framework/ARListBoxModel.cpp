/*
 * The table model behind ARListBox, holding cells column by column: each column keeps its texts in
 * a QStringList or, for column 0 after setRows(TextLines), reads them from a TextLines, plus
 * per-cell extras (tag, kind, check) that are allocated for a column only on its first write.
 * m_rowCount is the row count, and setRows, insertRow and removeRow keep every column's text
 * storage, and its extras when present, at that length. Each change is wrapped in Qt's begin/end
 * reset, insert or remove calls so attached views update, and data and setData map the display,
 * edit, check and foreground roles onto the same accessors the list calls directly.
 */
#include "framework/ARListBoxModel.h"

#include <algorithm>

ARListBoxModel::ARListBoxModel(QObject *parent) : QAbstractTableModel(parent)
{
    // A model always has at least one column; setColumns keeps that floor too.
    m_columns.resize(1);
}

int ARListBoxModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : m_rowCount;
}

int ARListBoxModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ARListBoxModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !valid(index.row(), index.column()))
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(row, column);
    case Qt::CheckStateRole:
        // Only CheckBox cells answer this role, so no other cell draws a box.
        if (cellType(row, column) == Kind::CheckBox)
            return checked(row, column) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::ForegroundRole:
        // A handler that answers an invalid colour leaves the view's default text colour.
        if (m_textColour) {
            const QColor colour = m_textColour(row, column);
            if (colour.isValid())
                return colour;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

bool ARListBoxModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !valid(index.row(), index.column()))
        return false;
    if (role == Qt::CheckStateRole && cellType(index.row(), index.column()) == Kind::CheckBox) {
        setChecked(index.row(), index.column(), value.value<Qt::CheckState>() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole) {
        setText(index.row(), index.column(), value.toString());
        return true;
    }
    return false;
}

QVariant ARListBoxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns.at(section).heading;
    return QVariant();
}

Qt::ItemFlags ARListBoxModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // With this flag the view toggles the box itself, and the new state returns through setData
    // with CheckStateRole.
    if (index.isValid() && cellType(index.row(), index.column()) == Kind::CheckBox)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

void ARListBoxModel::setColumns(int count)
{
    // Zero or negative counts become 1; an unchanged count returns before the reset, so views keep
    // their selection and scroll.
    count = std::max(count, 1);
    if (count == m_columns.size())
        return;
    beginResetModel();
    const qsizetype old = m_columns.size();
    m_columns.resize(count);
    // Added columns get one empty text per existing row; their extras stay empty, the lazy form.
    for (qsizetype c = old; c < count; ++c)
        m_columns[c].texts.resize(m_rowCount);
    endResetModel();
}

QString ARListBoxModel::heading(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).heading : QString();
}

void ARListBoxModel::setHeading(int column, const QString &text)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].heading = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ARListBoxModel::setRows(QList<QStringList> columns)
{
    beginResetModel();
    // The row count is the longest given column, and shorter ones are padded with empty texts:
    // columns of 3 and 5 texts give 5 rows, the first gaining two empty cells; given columns
    // beyond the model's count are dropped.
    qsizetype rows = 0;
    for (const QStringList &texts : columns)
        rows = std::max(rows, texts.size());
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        Column &column = m_columns[c];
        column.texts = c < columns.size() ? std::move(columns[c]) : QStringList();
        // Resizing detaches even to the same size: a list taken whole would be copied.
        if (column.texts.size() != rows)
            column.texts.resize(rows);
        // Every cell's tag, kind and check are cleared with the old rows.
        column.lines = TextLines();
        column.fromLines = false;
        column.extras.clear();
    }
    m_rowCount = int(rows);
    endResetModel();
}

void ARListBoxModel::setRows(const TextLines &lines)
{
    beginResetModel();
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        Column &column = m_columns[c];
        // Column 0 reads from the lines; other columns get one empty text per line, so all have
        // lines.size() rows.
        column.fromLines = c == 0;
        column.lines = c == 0 ? lines : TextLines();
        column.texts = c == 0 ? QStringList() : QStringList(lines.size());
        column.extras.clear();
    }
    m_rowCount = int(lines.size());
    endResetModel();
}

void ARListBoxModel::insertRow(int row, const QStringList &cells)
{
    // Out-of-range rows are clamped, so -5 inserts at the top and anything past the end appends;
    // cells not given are empty.
    row = std::clamp(row, 0, m_rowCount);
    beginInsertRows(QModelIndex(), row, row);
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        Column &column = m_columns[c];
        const QString cell = c < cells.size() ? cells.at(c) : QString();
        if (column.fromLines)
            column.lines.insert(row, cell);
        else
            column.texts.insert(row, cell);
        // A column without extras stays without them, since missing extras already read as
        // defaults.
        if (!column.extras.isEmpty())
            column.extras.insert(row, CellExtra());
    }
    ++m_rowCount;
    endInsertRows();
}

void ARListBoxModel::removeRow(int row)
{
    // Rows out of range are ignored.
    if (row < 0 || row >= m_rowCount)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    for (Column &column : m_columns) {
        if (column.fromLines)
            column.lines.remove(row);
        else
            column.texts.removeAt(row);
        if (!column.extras.isEmpty())
            column.extras.removeAt(row);
    }
    --m_rowCount;
    endRemoveRows();
}

void ARListBoxModel::removeAllRows()
{
    // An empty list gives 0 rows and clears every column while keeping the column count and
    // headings.
    setRows(QList<QStringList>());
}

QString ARListBoxModel::text(int row, int column) const
{
    if (!valid(row, column))
        return QString();
    const Column &cells = m_columns.at(column);
    return cells.fromLines ? cells.lines.at(row) : cells.texts.at(row);
}

QStringList ARListBoxModel::columnTexts(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return QStringList();
    const Column &cells = m_columns.at(column);
    // A line-backed column is converted to a string list for the caller.
    return cells.fromLines ? cells.lines.toStringList() : cells.texts;
}

void ARListBoxModel::ownRows()
{
    for (Column &column : m_columns)
        if (column.fromLines)
            column.lines.own();
}

void ARListBoxModel::setText(int row, int column, const QString &text)
{
    if (!valid(row, column))
        return;
    Column &cells = m_columns[column];
    // The text goes into whichever storage the column reads from, so text() returns it at once.
    if (cells.fromLines)
        cells.lines.replace(row, text);
    else
        cells.texts[row] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

QVariant ARListBoxModel::tag(int row, int column) const
{
    const CellExtra *cell = extraIfAny(row, column);
    return cell ? cell->tag : QVariant();
}

void ARListBoxModel::setTag(int row, int column, const QVariant &tag)
{
    if (valid(row, column))
        extra(row, column).tag = tag;
}

ARListBoxModel::Kind ARListBoxModel::cellType(int row, int column) const
{
    const CellExtra *cell = extraIfAny(row, column);
    return cell ? cell->type : Kind::Default;
}

void ARListBoxModel::setCellType(int row, int column, Kind type)
{
    if (!valid(row, column))
        return;
    extra(row, column).type = type;
    const QModelIndex cell = index(row, column);
    // The kind decides whether CheckStateRole answers, so that is the role reported changed.
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

bool ARListBoxModel::checked(int row, int column) const
{
    const CellExtra *cell = extraIfAny(row, column);
    return cell && cell->checked;
}

void ARListBoxModel::setChecked(int row, int column, bool checked)
{
    if (!valid(row, column))
        return;
    extra(row, column).checked = checked;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void ARListBoxModel::invalidate(int row, int column)
{
    // An empty model has no index to report.
    if (m_rowCount == 0)
        return;
    if (row < 0 || column < 0) {
        // A negative row or column reports the whole table: 10 rows of 3 columns give (0, 0) to
        // (9, 2).
        emit dataChanged(index(0, 0), index(m_rowCount - 1, int(m_columns.size()) - 1));
        return;
    }
    if (valid(row, column))
        emit dataChanged(index(row, column), index(row, column));
}

bool ARListBoxModel::valid(int row, int column) const
{
    return row >= 0 && row < m_rowCount && column >= 0 && column < m_columns.size();
}

// Callers check valid first; the first write into a column allocates m_rowCount default extras for
// it.
ARListBoxModel::CellExtra &ARListBoxModel::extra(int row, int column)
{
    Column &cells = m_columns[column];
    if (cells.extras.isEmpty())
        cells.extras.resize(m_rowCount);
    return cells.extras[row];
}

const ARListBoxModel::CellExtra *ARListBoxModel::extraIfAny(int row, int column) const
{
    if (!valid(row, column))
        return nullptr;
    const Column &cells = m_columns.at(column);
    // A column with no extras reads as defaults: Kind::Default, unchecked, null tag.
    return cells.extras.isEmpty() ? nullptr : &cells.extras.at(row);
}
