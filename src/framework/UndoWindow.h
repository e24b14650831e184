#pragma once

#include "framework/UndoStack.h"

#include <QWidget>

// A window with an undo history. While it is the front window it answers the menu items named
// undoItem and redoItem by undoing and redoing its history, marks the history saved on saveItem, and
// enables those items from the history (Save only while there is something to undo), with the undo and
// redo captions naming the step. All three handlers report the command as not handled, so that the
// application's own handler of the item runs afterwards. Closing it captions the two items
// "Can't Undo" and "Can't Redo".
class UndoWindow : public QWidget
{
    Q_OBJECT

public:
    static inline const QString undoItem = QStringLiteral("EditUndo");
    static inline const QString redoItem = QStringLiteral("EditRedo");
    static inline const QString saveItem = QStringLiteral("FileSave");
    static inline const QString closeItem = QStringLiteral("FileClose");

    // undoLimit 0: no limit.
    explicit UndoWindow(QWidget *parent = nullptr, int undoLimit = 0);
    ~UndoWindow() override;

    UndoStack &uMgr() { return m_stack; }

    // The menu handlers; each answers false.
    bool undoAction();
    bool redoAction();
    bool saveAction();

    // Sets the enabled state and captions of the three items from the history.
    void enableMenuItems();

protected:
    // True while a field of the window keeps an edit of its own apart from the history (a list cell open
    // for typing, written to the history when it ends): the history then can be neither undone nor redone,
    // and both items are disabled.
    virtual bool historyOnHold() const { return false; }
    // Asked first when the window is about to close: true keeps it open.
    virtual bool cancelClose() { return false; }
    void closeEvent(QCloseEvent *event) override;

private:
    void historyChanged();
    void resetCaptions();

    UndoStack m_stack;
};
