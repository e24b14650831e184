#include "framework/UndoableRadioButton.h"

#include <QButtonGroup>
#include <QPointer>

namespace {

class ChoiceAction : public UndoableAction
{
public:
    ChoiceAction(QAbstractButton *previous, UndoableRadioButton *chosen)
        : UndoableAction(QStringLiteral("Choice")), m_previous(previous), m_chosen(chosen)
    {}

protected:
    void undoAction() override
    {
        if (m_chosen && m_chosen->isChecked())
            m_chosen->applyChoice(m_previous.data(), this);
    }
    void redoAction() override
    {
        if (m_chosen && !m_chosen->isChecked() && (!m_previous || m_previous->isChecked()))
            m_chosen->applyChoice(m_chosen.data(), this);
    }

private:
    QPointer<QAbstractButton> m_previous;
    QPointer<UndoableRadioButton> m_chosen;
};

} // namespace

UndoableRadioButton::UndoableRadioButton(const QString &text, QWidget *parent) : QRadioButton(text, parent) {}

QAbstractButton *UndoableRadioButton::checkedSibling() const
{
    if (QButtonGroup *buttons = group())
        return buttons->checkedButton();
    if (!parentWidget() || !autoExclusive())
        return isChecked() ? const_cast<UndoableRadioButton *>(this) : nullptr;
    const auto siblings = parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    for (QAbstractButton *b : siblings)
        if (b->autoExclusive() && b->isCheckable() && b->isChecked())
            return b;
    return nullptr;
}

void UndoableRadioButton::nextCheckState()
{
    QAbstractButton *before = checkedSibling();
    QRadioButton::nextCheckState();
    if (before == this || !isChecked())
        return;
    UndoableAction::report(std::make_unique<ChoiceAction>(before, this),
                           [this](UndoableAction *a) { emit modified(a); });
}

void UndoableRadioButton::applyChoice(QAbstractButton *checked, UndoableAction *action)
{
    if (checked) {
        checked->setChecked(true);
    } else {
        // No button was checked before: an exclusive button cannot be unchecked by itself.
        QButtonGroup *buttons = group();
        const bool exclusive = buttons ? buttons->exclusive() : autoExclusive();
        if (buttons)
            buttons->setExclusive(false);
        else
            setAutoExclusive(false);
        setChecked(false);
        if (buttons)
            buttons->setExclusive(exclusive);
        else
            setAutoExclusive(exclusive);
    }
    emit modified(action);
}
