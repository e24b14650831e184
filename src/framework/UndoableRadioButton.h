#pragma once

#include "framework/UndoableAction.h"

#include <QRadioButton>

// A radio button whose choice by the user, by mouse, keyboard or an assistive tool, is reported through
// modified() as an undoable step named "Choice": undo checks the button that was checked before (or
// none), redo this one again. Setting it in code reports nothing.
class UndoableRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit UndoableRadioButton(const QString &text = {}, QWidget *parent = nullptr);

    // Puts a choice back while an action is undone or redone, and reports the action again.
    void applyChoice(QAbstractButton *checked, UndoableAction *action);

signals:
    void modified(UndoableAction *action);

protected:
    void nextCheckState() override;

private:
    QAbstractButton *checkedSibling() const;
};
