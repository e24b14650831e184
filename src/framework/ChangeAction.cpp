/*
 * Records one value change of a ChangeTarget. The change is written back only while the target
 * still holds the opposite text, and typing from one run merges into a single step.
 */
#include "framework/ChangeAction.h"

namespace {
// One id for every mergeable change; mergeWith tells them apart.
constexpr int kMergeableChange = 0x4348;
} // namespace

ChangeAction::ChangeAction(QObject *target, int index, const QString &oldValue, const QString &newValue,
                           const QString &name)
    : UndoableAction(name), m_target(target), m_index(index), m_old(oldValue), m_new(newValue)
{}

int ChangeAction::id() const
{
    // Returning -1 keeps the undo stack from ever merging an action that has no run.
    return m_run ? kMergeableChange : -1;
}

bool ChangeAction::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const ChangeAction *>(other);
    // Merges only actions with the same nonzero run, target and index whose old text equals this
    // one's new text, so the chain stays continuous. The merged step keeps this action's old text.
    if (!next || !m_run || next->m_run != m_run || next->m_target != m_target || next->m_index != m_index ||
        next->m_old != m_new || next->text() != text())
        return false;
    m_new = next->m_new;
    return true;
}

void ChangeAction::undoAction()
{
    put(m_new, m_old);
}

void ChangeAction::redoAction()
{
    put(m_old, m_new);
}

void ChangeAction::actionRecorded()
{
    if (auto *target = dynamic_cast<ChangeTarget *>(m_target.data()))
        m_new = target->changeValue(m_index);
}

void ChangeAction::put(const QString &expected, const QString &value)
{
    auto *target = dynamic_cast<ChangeTarget *>(m_target.data());
    if (!target || target->changeValue(m_index) != expected)
        return;
    target->applyChange(m_index, value, this);
}
