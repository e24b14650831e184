#include "word_fill/WordField.h"

#include <QKeyEvent>

namespace {

// A key that the field would take as a typed letter.
bool isTypedLetter(const QKeyEvent *event)
{
    const QString text = event->text();
    return text.size() == 1 && text.at(0).isLetter() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

} // namespace

WordField::WordField(QWidget *parent) : MaskedField(parent)
{
    // Anything but a typed letter that moves the cursor or changes the text ends the step over the
    // fixed letters.
    connect(this, &QLineEdit::cursorPositionChanged, this, &WordField::forgetUnlessTyping);
    connect(this, &QLineEdit::textChanged, this, &WordField::forgetUnlessTyping);
    connect(this, &QLineEdit::selectionChanged, this, &WordField::forgetUnlessTyping);
}

void WordField::setCells(const QString &cells)
{
    m_typing = FixedLetterTyping(cells);
}

void WordField::forgetUnlessTyping()
{
    if (!m_inTypedLetter)
        m_typing.forget();
}

void WordField::keyPressEvent(QKeyEvent *event)
{
    if (!isTypedLetter(event) || hasSelectedText() || isReadOnly()) {
        MaskedField::keyPressEvent(event);
        return;
    }
    const FixedLetterTyping::Step step = m_typing.type(event->text().at(0), cursorPosition());
    m_inTypedLetter = true;
    if (step.kind == FixedLetterTyping::Kind::Fixed) {
        setCursorPosition(step.cursor);
        event->accept();
    } else {
        MaskedField::keyPressEvent(event);
    }
    m_inTypedLetter = false;
    // The field put the letter elsewhere than expected: nothing is stepped over.
    if (step.kind != FixedLetterTyping::Kind::Fixed && cursorPosition() != step.cursor)
        m_typing.forget();
}

void WordField::mousePressEvent(QMouseEvent *event)
{
    m_typing.forget();
    MaskedField::mousePressEvent(event);
}

void WordField::focusOutEvent(QFocusEvent *event)
{
    m_typing.forget();
    MaskedField::focusOutEvent(event);
}
