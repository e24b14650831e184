#pragma once

#include "framework/MaskedField.h"
#include "word_fill/FixedLetterTyping.h"

#include <QClipboard>

// The field of "Input a Word": the slot's mask, and every letter entered, however it comes (keys, an
// input method, a paste, a drop, typing over a selection), goes through the one rule of typing over
// fixed letters, so that the whole word can be entered as well as the letters of the empty cells.
class WordField : public MaskedField
{
    Q_OBJECT

public:
    explicit WordField(QWidget *parent = nullptr);

    // The slot's cells ("." for an empty cell, else its fixed letter), after the mask is set for them.
    void setCells(const QString &cells);
    // The letters of the text, in order, at the cursor (over the selection, if there is one); anything
    // but a letter is left out, as the mask takes letters only.
    void enterText(const QString &text) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void cursorMovedElsewhere();
    void pasteFrom(QClipboard::Mode mode);

    FixedLetterTyping m_typing;
    // Set while the field itself moves the cursor or changes the text for a letter entered.
    bool m_entering = false;
};
