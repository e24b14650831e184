#pragma once

#include "framework/ChangeAction.h"
#include "framework/EditCommandTarget.h"

#include <QPlainTextEdit>
#include <functional>

// A plain-text field whose every change by the user (typing, Cut, Paste, Delete, a drop) is reported
// through modified() as an undoable step for the window's history: "Typing" (a run of typing merges
// into one step), "Cut", "Paste", "Delete" or "Drop". Its own undo is off: Undo and Redo belong to
// the window. Changes made by setText() are not reported. Its text is wrapped as TextWrap chooses for
// it, so that a run without a space as long as a million characters shows at once, and it keeps its
// glyphs (KeptGlyphs), so that a caret blink or a repaint lays nothing out again.
class UndoableEditField : public QPlainTextEdit, public ChangeTarget, public EditCommandTarget
{
    Q_OBJECT

public:
    explicit UndoableEditField(QWidget *parent = nullptr);

    // The text, line breaks as line feeds; unlike toPlainText(), no-break spaces stay as they are, and so
    // do U+FDD0 and U+FDD1, which the field shows as line breaks.
    QString text() const;
    void setText(const QString &text);

    // Runs before a key takes effect; true swallows the key.
    void setKeyDownHandler(std::function<bool(QKeyEvent *)> handler) { m_keyDown = std::move(handler); }

    QString changeValue(int index) const override;
    bool applyChange(int index, const QString &value, UndoableAction *action) override;

    bool canEdit(StandardEdit edit) const override;
    void doEdit(StandardEdit edit) override;

signals:
    void modified(UndoableAction *action);
    void gotFocus();
    void lostFocus();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    // Puts the text in place of the cursor's selection as a paste puts it in, a frame mark as itself; the
    // field's own cursor stays where that edit leaves it.
    void putText(const QTextCursor &cursor, const QString &text);

private:
    // Runs a change the user makes and reports it under the name when the text changed.
    void userEdit(const QString &name, const std::function<void()> &edit);
    void endTypingRun() { ++m_run; }
    // Puts the text in place of the field's whole text.
    void replaceText(const QString &text);
    // The wrap TextWrap chooses for the text, set before the text is laid out.
    void wrapFor(QStringView text);

    // Whether a line break may keep a frame mark, which text() then looks for.
    bool m_holdsFrameMarks = false;
    QString m_last;
    int m_userDepth = 0;
    quint64 m_run = 1;
    std::function<bool(QKeyEvent *)> m_keyDown;
};
