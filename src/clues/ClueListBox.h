#pragma once

#include "framework/ARListBox.h"
#include "framework/DrawnWords.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <optional>
#include <utility>

class LongClueEdit;
class QMenu;

// A list of words and clues: an ARListBox whose cells can be edited in place (EditCell), that sorts
// its rows by a heading click unless its holder takes the click, and that asks its holder for a
// context menu. Its undo side (ClueListUndo) is made with it.
class ClueListBox : public ARListBox
{
    Q_OBJECT

public:
    // Answers true when it took the click, so that the list does not sort.
    using HeaderPressedHandler = std::function<bool(int column)>;
    // Adds items to the menu at (x, y) in the list; answers true to show it.
    using ContextMenuHandler = std::function<bool(QMenu &base, int x, int y)>;

    explicit ClueListBox(QWidget *parent = nullptr);

    // Opens the cell for typing, its text shown where the cell showed it, from its start; what was typed
    // is written at once, every change reported through cellTextChange. The typing ends with Return,
    // Enter or the focus leaving; Escape puts the text back as it was. A text of more than longLine
    // characters opens in a LongClueEdit, which wraps it in the cell's height; a shorter one in a line
    // edit.
    void EditCell(int row, int column);
    static constexpr qsizetype longLine = 32767;
    // Ends the typing in progress, keeping what was typed.
    void finishEditing();
    // The open editor, null when no cell is being edited or the text is a long one.
    QLineEdit *activeEditor() const;
    // The open editor of a long text, null when there is none.
    LongClueEdit *activeLongEditor() const;
    int editRow() const { return m_editRow; }

    // The heading sort: case-insensitive and stable; a second click on the same heading reverses it.
    // Each row keeps its cells' tags.
    void sortRows(int column, Qt::SortOrder order);
    // Forgets the heading sort (after a refill in the list's own order).
    void clearSort();
    int sortColumn() const { return m_sortColumn; }

    void setHeaderPressedHandler(HeaderPressedHandler handler) { m_headerHandler = std::move(handler); }
    void setContextMenuHandler(ContextMenuHandler handler) { m_menuHandler = std::move(handler); }

signals:
    void cellTextChange(int row, int column);
    // Every double-click in the rows area or in the cell being edited, at its point in the viewport,
    // also below the last row.
    void doubleClickAt(const QPoint &point);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void headingClicked(int column);
    void closeEditor(bool keep);
    // Shows, with its cursor, the part of its line that holds most of what the cell drew, its characters
    // where the cell drew them.
    void showDrawnPart(QLineEdit &field, qsizetype drawn);
    // What the second click of the double-click whose first opened the editor, at the point in the line
    // edit, selects: the word the cell drew under the pointer, or where the cell drew no whole word there,
    // the field's own word, either only where the cell drew it and the field shows it whole; the cell's word
    // also where the field shows other characters there (a run the cell's "…" cut, which the field lays out
    // elsewhere), then selected by what the cell drew (`byDrawn`). A start of -1 for nothing; none for the
    // field's own double-click (where the field's view cannot be read).
    struct SecondClick
    {
        int start = -1;
        int end = -1;
        bool byDrawn = false;
    };
    std::optional<SecondClick> secondClickWord(const QLineEdit &field, const QPoint &point) const;
    // Scrolls the field so that the characters [start, end), which the cell drew, lie where the cell drew
    // them, margins taking up what that leaves blank at an end of its line; answers the part of the line
    // it then shows, from where it is scrolled to.
    ShownText::Span placeDrawn(QLineEdit &field, int start, int end, ShownText::Span window);
    // Selects the characters [start, end) that the cell drew, scrolled where the cell drew them: a line edit
    // cannot lay a run that the cell's "…" cut out as the cell did.
    void selectDrawn(QLineEdit &field, int start, int end, bool cursorAtStart);
    // Whether that second click, at the point in the wrapping editor's viewport, would select what the
    // cell did not draw or the editor does not show whole.
    bool isBlindSecondClick(QWidget *target, const QPoint &point) const;
    // A move with the button of that second click held, at the point in the field: selects the
    // double-click's word and, by whole words, those toward the pointer up to the one it reached, over words
    // the cell drew between the two only, found where the cell drew them (DrawnWords); the field's own drag
    // would select from the word's start to the pointer, dropping the word, and over characters the cell did
    // not draw or that lie far from the pointer in a line of two directions.
    void dragSecondClick(QLineEdit &field, QPoint point);

    QPointer<QWidget> m_editor;
    int m_editRow = -1;
    int m_editColumn = -1;
    QString m_editOriginal;
    // While the list handles a press, which may open the editor.
    bool m_inPress = false;
    // The editor was opened by a press and has had no click, key or edit since: the double-click of that
    // press may come to it (Qt gives it no press then, only the double-click).
    bool m_openedByPress = false;
    // How many characters of the text, from its start, the cell drew.
    qsizetype m_drawn = 0;
    // A second click kept from the editor: its moves and its release are kept too.
    bool m_keepingClick = false;
    // While the button of a second click that selected in a line edit is held: what it selected, from
    // which its drag extends.
    std::pair<int, int> m_dragWord{-1, -1};
    // That selection was made by what the cell drew, where the field showed other characters: the field
    // shows what the drag selects where the cell drew it.
    bool m_byDrawn = false;
    // Where the cell drew each character it drew, and the words it drew whole, read at a drag's first move.
    QList<ShownText::Span> m_drawnExtents;
    QList<DrawnWords::Range> m_drawnWords;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    HeaderPressedHandler m_headerHandler;
    ContextMenuHandler m_menuHandler;
};
