#pragma once

#include "framework/UndoableAction.h"

#include <QPointer>
#include <QString>

// Something whose values a ChangeAction puts back: a list (one value per row: the row's cells joined
// by tabs) or an edit field (one value, index 0).
class ChangeTarget
{
public:
    virtual ~ChangeTarget() = default;
    virtual QString changeValue(int index) const = 0;
    // Puts a value back while the action is undone or redone; the target reports the action again
    // through its Modified signal. False when the index no longer names a value.
    virtual bool applyChange(int index, const QString &value, UndoableAction *action) = 0;
};

// One value of a target changed from an old text to a new one. Undo writes the old text back and redo
// the new one, but only while the target still holds the text the action left there, so that a
// change made outside the history is never overwritten. What the action left there is read from the
// target when a stack records it: a caller may name only the changed part as the new value.
class ChangeAction : public UndoableAction
{
public:
    // target: a QObject that implements ChangeTarget.
    ChangeAction(QObject *target, int index, const QString &oldValue, const QString &newValue,
                 const QString &name = QStringLiteral("Typing"));

    QObject *target() const { return m_target.data(); }
    int index() const { return m_index; }
    QString oldValue() const { return m_old; }
    QString newValue() const { return m_new; }

    // Consecutive typing of one run in one target merges into one step.
    void setMergeRun(quint64 run) { m_run = run; }
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

protected:
    void undoAction() override;
    void redoAction() override;
    void actionRecorded() override;

private:
    void put(const QString &expected, const QString &value);

    QPointer<QObject> m_target;
    int m_index;
    QString m_old;
    QString m_new;
    quint64 m_run = 0;
};
