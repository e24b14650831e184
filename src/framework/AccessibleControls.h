#pragma once

#include <QAccessible>

// What assistive tools (a screen reader over the accessibility bus, automation) may do with the
// program's controls. Every widget keeps the accessible interface Qt or the program gives it, so that
// what a screen reader reads is unchanged, but its actions (Press, Toggle, ShowMenu, SetFocus, Increase,
// Decrease…) do nothing while a modal window blocks the widget's window, as a click does nothing there.
namespace AccessibleControls {

// Puts the rule in place; harmless to call again.
void install();

// Installs a factory of the program's own interfaces beneath the rule, so that its interfaces are kept
// and ruled alike. Qt asks the factory installed last first.
void installFactory(QAccessible::InterfaceFactory factory);

} // namespace AccessibleControls
