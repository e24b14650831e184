#pragma once

#include <QClipboard>
#include <QLineEdit>

// A text field shown through a mask: blanks to type into and fixed characters between them, worked out
// by the subclass from the text the field holds. A screen reader reads it as it is shown: each blank and
// fixed character in its place, so that the field's length and where its fixed characters stand are
// heard; Qt would give only the text held. Edits through the accessibility interface act on the shown
// text as the keys and the mouse do: a place of it stands for the place in the text held that a click
// there would put the cursor at.
class MaskedField : public QLineEdit
{
    Q_OBJECT

public:
    explicit MaskedField(QWidget *parent = nullptr);

    // Text the user enters at the cursor, over the selection if there is one: what the edit commands and
    // the accessibility interface insert.
    virtual void enterText(const QString &text) = 0;
    // Undo and Redo of the text held, as the edit commands and the keys take them.
    virtual bool canUndoEntry() const = 0;
    virtual bool canRedoEntry() const = 0;
    virtual void undoEntry() = 0;
    virtual void redoEntry() = 0;

    // What the field shows.
    virtual QString shownText() const = 0;
    // Where a place of the text held (the cursor) stands in the shown text, and back (a click there).
    virtual int shownPlace(int held) const = 0;
    virtual int heldPlace(int shown) const = 0;
    // The part of the shown text that shows the selection, as [start, end).
    virtual std::pair<int, int> shownSelection() const = 0;
    // What Copy takes of the shown text in [start, end).
    virtual QString copiedText(int start, int end) const = 0;
    // Copy and Cut of what the field shows of the selection, for the keys, the menus and the mouse.
    void copyShown(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void cutShown();
    // The shown place nearest to a point of the field, and where a shown character is drawn there.
    virtual int shownPlaceAt(const QPoint &point) const = 0;
    virtual QRect shownCharacterRect(int shown) const = 0;
};
