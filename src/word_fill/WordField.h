#pragma once

#include "framework/MaskedField.h"
#include "word_fill/WordReading.h"

#include <QBasicTimer>
#include <QClipboard>

class QTextLayout;

// The field of "Input a Word". It holds the letters entered, edited as any text field edits its text:
// keys, an input method, a paste, the middle button, a drop, an assistive tool, typing over a selection,
// Backspace, Undo and Redo all change those letters and nothing else; anything but a letter is left out.
// What it shows is the slot, worked out from the cells and the letters alone each time it is drawn: the
// fixed letters in place, a blank for each cell still to fill, each letter in the cell its reading gives
// it, and the letters that find no cell after the slot. A click or a drag acts on the letters placed
// before the point; Copy and Cut take the letters shown in the selection, the blanks left out.
class WordField : public MaskedField
{
    Q_OBJECT

public:
    explicit WordField(QWidget *parent = nullptr);

    // The slot's cells ("." for an empty cell, else its fixed letter); the letters are cleared.
    void setCells(const QString &cells);
    const QString &cells() const { return m_cells; }
    // What Return does with the letters held.
    WordReading::Result reading() const;

    void enterText(const QString &text) override;
    bool canUndoEntry() const override;
    bool canRedoEntry() const override;
    void undoEntry() override;
    void redoEntry() override;
    QString shownText() const override;
    int shownPlace(int held) const override;
    int heldPlace(int shown) const override;
    std::pair<int, int> shownSelection() const override;
    QString copiedText(int start, int end) const override;
    int shownPlaceAt(const QPoint &point) const override;
    QRect shownCharacterRect(int shown) const override;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    WordReading::Shown shown() const;
    // The line the shown text is drawn on, and the shown text laid out on it.
    QRect lineRect() const;
    void layOut(QTextLayout &layout, const QString &text, int composingAt = -1) const;
    // The x of a shown place, in the field.
    int placeX(const QTextLayout &layout, int place) const;
    void pasteFrom(QClipboard::Mode mode);
    void changed();
    void textChangedTo(const QString &text);

    // The letters, the cursor and the other end of the selection: what Undo and Redo put back.
    struct Entry
    {
        QString letters;
        int cursor = 0;
        int anchor = 0;
    };
    Entry entry() const;
    void restore(const Entry &entry);

    QString m_cells;
    // Each change of the letters, from what they were to what they became; Undo steps back through them
    // and Redo forward, each putting back the letters and the cursor exactly, unlike Qt's own history.
    struct Change
    {
        Entry before;
        Entry after;
        bool typed = false; // letters typed, one key after another; the next one typed joins the change
    };
    QList<Change> m_changes;
    qsizetype m_undone = 0; // changes at the end of m_changes that Undo took back
    Entry m_last;           // the letters and cursor as they stand between changes
    bool m_restoring = false;
    bool m_typing = false; // while a key's letter goes in
    // What an input method is composing, shown at the caret until it commits.
    QString m_composing;
    // A press of the left button and where it was; it selects once the pointer moves Qt's drag distance.
    bool m_pressed = false;
    bool m_selecting = false;
    QPoint m_pressAt;
    int m_pressCursor = 0;
    // How far the shown line is scrolled left to keep the caret in view, and the caret's blink.
    mutable int m_scroll = 0;
    bool m_caretOn = false;
    QBasicTimer m_blink;
};
