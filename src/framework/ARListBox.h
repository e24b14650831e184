#pragma once

#include "framework/ARListBoxModel.h"
#include "framework/ShownText.h"

#include <QTableView>
#include <functional>
#include <utility>

class QPainter;

// The list control of every list in the program: a table view over its own model, so that a list of
// half a million rows loads in one call (setRows) and scrolls at once. Rows and columns count from 0.
//
// It can tint rows 0, 2, 4, ... (bAlternateRows) unless the holder's cell-background handler painted the
// cell, and draws the horizontal grid-line styles 2 (dotted) and 3 (solid); any other style draws none.
class ARListBox : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(bool bAlternateRows READ bAlternateRows WRITE setBAlternateRows)
    Q_PROPERTY(int GridLinesHorizontal READ GridLinesHorizontal WRITE setGridLinesHorizontal)
public:
    using Kind = ARListBoxModel::Kind;
    // Paints the background of one cell (painter translated and clipped to it, cell at 0, 0) and
    // answers true when it did, which keeps the tint off that cell.
    using CellBackgroundPaintHandler =
        std::function<bool(QPainter &painter, const QRect &cell, int row, int column)>;
    using CellTextColourHandler = ARListBoxModel::TextColourHandler;

    enum LineStyle { NoLines = 0, DottedLines = 2, SolidLines = 3 };

    static QColor alternateRowColour() { return QColor(237, 243, 254); }

    explicit ARListBox(QWidget *parent = nullptr);

    int ColumnCount() const;
    void setColumnCount(int count);
    QString Heading(int column) const;
    void setHeading(int column, const QString &text);
    bool HasHeading() const;
    void setHasHeading(bool shown);

    int ListCount() const;
    void AddRow(const QString &text);
    void AddRow(const QStringList &cells);
    // A row index equal to ListCount() appends.
    void InsertRow(int row, const QString &text);
    void InsertRow(int row, const QStringList &cells);
    void RemoveRow(int row);
    void DeleteAllRows();
    // Replaces every row in one step: one text per row of a one-column list, or one list of cells per row.
    void setRows(const QStringList &texts);
    void setRows(const QList<QStringList> &rows);
    // Replaces every row of a one-column list with the lines of a text, read as they are shown.
    void setRows(const TextLines &lines);

    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QVariant CellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant &tag);
    Kind CellType(int row, int column) const;
    void setCellType(int row, int column, Kind type);
    bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);

    // The selected row (the first one when several are), -1 for none; -1 clears the selection.
    int ListIndex() const;
    void setListIndex(int row);
    bool Selected(int row) const;
    void setSelected(int row, bool selected);
    // Index of the top visible row.
    int ScrollPosition() const;
    void setScrollPosition(int row);

    bool bAlternateRows() const { return m_alternateRows; }
    void setBAlternateRows(bool tinted);
    int GridLinesHorizontal() const { return m_gridLines; }
    void setGridLinesHorizontal(int style);
    // How many characters of a cell's text, from its start, the cell draws: of its first line, those
    // before the "…" that ends a line too wide for the cell.
    qsizetype drawnCharacters(int row, int column) const;
    // The word a cell drew at the point in the viewport, found as a line edit's double-click finds one,
    // on its "…" the word it drew beside it: its characters [start, end) in the cell's text; (-1, -1) off
    // the cell or where that word reaches the "…".
    std::pair<qsizetype, qsizetype> drawnWordAt(int row, int column, const QPoint &point) const;
    // Where a cell draws each of the characters it draws (drawnCharacters of them): the x in the viewport
    // of the edge each starts at, its left in a left-to-right run, its right in a right-to-left one.
    QList<qreal> drawnPositions(int row, int column) const;
    // Where a cell draws each of the characters it draws: the x in the viewport of its left and its right.
    QList<ShownText::Span> drawnExtents(int row, int column) const;
    // The words a cell drew whole, as drawnWordAt finds each, in the text's order.
    QList<std::pair<qsizetype, qsizetype>> drawnWords(int row, int column) const;
    // Draws one cell again; (-1, -1) draws every cell.
    void InvalidateCell(int row, int column);

    void setCellBackgroundPaintHandler(CellBackgroundPaintHandler handler);
    void setCellTextColourHandler(CellTextColourHandler handler);

    ARListBoxModel *listModel() const { return m_model; }

    // The list's own cell-background event: the handler's answer, false when there is none.
    bool CellBackgroundPaint(QPainter &painter, const QRect &cell, int row, int column) const;
    // The cell painter's step: the list's own event, then the tint of rows 0, 2, 4, … unless the event
    // painted the cell.
    bool Event_CellBackgroundPaint(QPainter &painter, const QRect &cell, int row, int column) const;

signals:
    // A press anywhere in the rows area, also below the last row; comes before the selection changes.
    void mouseDown(const QPoint &point);
    // A press on a cell, after the list has handled it.
    void cellClick(int row, int column);
    void doubleClick();
    // The selection changed.
    void change();
    void headerPressed(int column);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The cell and the options it is drawn with; an invalid index where there is no such cell.
    QModelIndex drawnCell(int row, int column, QStyleOptionViewItem &option) const;

    ARListBoxModel *m_model;
    bool m_alternateRows = true;
    int m_gridLines = NoLines;
    CellBackgroundPaintHandler m_backgroundHandler;
};
