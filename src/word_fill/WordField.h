#pragma once

#include "framework/MaskedField.h"
#include "word_fill/FixedLetterTyping.h"

// The field of "Input a Word": the slot's mask, and a typed letter that equals the fixed letter the
// cursor just stepped over stands for that letter instead of filling the next cell, so that the whole
// word can be typed as well as the letters of the empty cells.
class WordField : public MaskedField
{
    Q_OBJECT

public:
    explicit WordField(QWidget *parent = nullptr);

    // The slot's cells ("." for an empty cell, else its fixed letter), after the mask is set for them.
    void setCells(const QString &cells);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void forgetUnlessTyping();

    FixedLetterTyping m_typing;
    bool m_inTypedLetter = false;
};
