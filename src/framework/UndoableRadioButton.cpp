/*
 * Reports the user's choice of this radio button as an undoable "Choice" step, and puts choices
 * back when that step is undone or redone. Qt calls nextCheckState when the user toggles the
 * button, and the override notes which button was checked before. ChoiceAction holds that button
 * and this one through QPointer, so either may be destroyed later. Undo and redo both go through
 * applyChoice, which checks a button or clears this one and then emits modified() again.
 * ChoiceAccessible sends assistive tools down the same path by clicking the button.
 */
#include "framework/UndoableRadioButton.h"

#include "framework/AccessibleControls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QPointer>

namespace {

// The button as an assistive tool (a screen reader, automation) sees it. Its toggle and press actions
// choose the button as a click does, so that the choice is reported like the user's other changes.
class ChoiceAccessible : public QAccessibleWidget
{
public:
    explicit ChoiceAccessible(UndoableRadioButton *button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {}

    QString text(QAccessible::Text kind) const override
    {
        // Other kinds of text, and a name that was set explicitly, come from Qt's default; only an
        // unset name is built from the caption.
        if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        // The caption without its mnemonic marks; "&&" stands for one "&".
        const QString caption = button()->text();
        QString name;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            // Each "&" is skipped and the next character is kept, so "Sa&ve" gives "Save" and
            // "A&&B" gives "A&B"; a lone "&" at the end is dropped by the break.
            if (caption.at(i) == QLatin1Char('&') && ++i >= caption.size())
                break;
            name += caption.at(i);
        }
        return name;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // Toggle is offered only while the button is enabled, and it is listed ahead of the base
        // class's actions.
        if (widget()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action != toggleAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // click() goes through nextCheckState, so the choice is recorded exactly as a mouse click
        // would be.
        if (widget()->isEnabled())
            button()->click();
    }

private:
    UndoableRadioButton *button() const { return static_cast<UndoableRadioButton *>(widget()); }
};

class ChoiceAction : public UndoableAction
{
public:
    ChoiceAction(QAbstractButton *previous, UndoableRadioButton *chosen)
        : UndoableAction(QStringLiteral("Choice")), m_previous(previous), m_chosen(chosen)
    {}

protected:
    void undoAction() override
    {
        // Undo acts only while the chosen button is still checked, the state the step left behind;
        // after other changes it does nothing. A previous button that is null or destroyed makes
        // applyChoice clear this button.
        if (m_chosen && m_chosen->isChecked())
            m_chosen->applyChoice(m_previous.data(), this);
    }
    void redoAction() override
    {
        // Redo needs the state that undo left: this button unchecked, and the previous button
        // checked or gone.
        if (m_chosen && !m_chosen->isChecked() && (!m_previous || m_previous->isChecked()))
            m_chosen->applyChoice(m_chosen.data(), this);
    }

private:
    QPointer<QAbstractButton> m_previous;
    QPointer<UndoableRadioButton> m_chosen;
};

} // namespace

UndoableRadioButton::UndoableRadioButton(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    AccessibleControls::installInterface<UndoableRadioButton, ChoiceAccessible>();
}

QAbstractButton *UndoableRadioButton::checkedSibling() const
{
    if (QButtonGroup *buttons = group())
        return buttons->checkedButton();
    // Without a parent, or when not auto-exclusive, only this button can count as the checked one.
    if (!parentWidget() || !autoExclusive())
        return isChecked() ? const_cast<UndoableRadioButton *>(this) : nullptr;
    // Auto-exclusive buttons are searched among the parent's direct children that are checkable
    // and checked.
    const auto siblings = parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    for (QAbstractButton *b : siblings)
        if (b->autoExclusive() && b->isCheckable() && b->isChecked())
            return b;
    return nullptr;
}

void UndoableRadioButton::nextCheckState()
{
    // Read before toggling, because afterwards the earlier button is already unchecked.
    QAbstractButton *before = checkedSibling();
    QRadioButton::nextCheckState();
    // Clicking a button that is already checked gives before == this, so no step is recorded.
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
        // The former exclusivity is saved so it can be restored after this button is unchecked.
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
    // Emitted on both paths, so the history sees the replayed step.
    emit modified(action);
}
