#pragma once

#include "framework/TextLines.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVariant>
#include <functional>

// The rows of an ARListBox. Texts are kept column by column, so a one-column list of half a million
// words is one QStringList that can be handed over whole. Tags and check boxes are kept only for the
// columns that use them. A one-column list can also read its rows from the lines of a shared text.
class ARListBoxModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Kind { Default, Normal, CheckBox };
    // Text colour of a cell; an invalid colour leaves the list's own.
    using TextColourHandler = std::function<QColor(int row, int column)>;

    explicit ARListBoxModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setColumns(int count);
    QString heading(int column) const;
    void setHeading(int column, const QString &text);

    int rows() const { return m_rowCount; }
    // Replaces every row at once: texts[c][r] is the text of row r, column c.
    void setRows(QList<QStringList> columns);
    // Replaces every row at once with the lines of a text, read in column 0 as they are shown; other
    // columns are empty.
    void setRows(const TextLines &lines);
    void insertRow(int row, const QStringList &cells);
    void removeRow(int row);
    void removeAllRows();

    QString text(int row, int column) const;
    // The texts of one column, row by row, as one shared list; empty for a column that does not exist.
    QStringList columnTexts(int column) const;
    // Makes rows read from a text hold their characters themselves now, ahead of the first change,
    // which would otherwise do it: the text is then no longer shared.
    void ownRows();
    void setText(int row, int column, const QString &text);
    QVariant tag(int row, int column) const;
    void setTag(int row, int column, const QVariant &tag);
    Kind cellType(int row, int column) const;
    void setCellType(int row, int column, Kind type);
    bool checked(int row, int column) const;
    void setChecked(int row, int column, bool checked);

    void setTextColourHandler(TextColourHandler handler) { m_textColour = std::move(handler); }
    // Signals that every cell must be drawn again.
    void invalidate(int row, int column);

private:
    struct CellExtra
    {
        QVariant tag;
        Kind type = Kind::Default;
        bool checked = false;
    };
    struct Column
    {
        QString heading;
        QStringList texts;
        // The column's rows while it reads them from a text, changed there row by row.
        TextLines lines;
        bool fromLines = false;
        QList<CellExtra> extras; // empty until a cell of the column gets a tag or a check box
    };

    bool valid(int row, int column) const;
    CellExtra &extra(int row, int column);
    const CellExtra *extraIfAny(int row, int column) const;

    QList<Column> m_columns;
    int m_rowCount = 0;
    TextColourHandler m_textColour;
};
