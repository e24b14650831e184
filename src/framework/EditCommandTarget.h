#pragma once

#include "framework/MenuEntry.h"

class QWidget;

// A control that answers the standard edit commands of the menu bar itself while it has the focus.
class EditCommandTarget
{
public:
    virtual ~EditCommandTarget() = default;
    virtual bool canEdit(StandardEdit edit) const = 0;
    virtual void doEdit(StandardEdit edit) = 0;
};

// The standard edit commands of the focused control: an EditCommandTarget, or one of Qt's text
// fields (QLineEdit, QPlainTextEdit, QTextEdit and its read-only browsers).
namespace FocusEditing {
bool canEdit(QWidget *focus, StandardEdit edit);
// Runs the command; false when the control cannot do it now.
bool doEdit(QWidget *focus, StandardEdit edit);
} // namespace FocusEditing
