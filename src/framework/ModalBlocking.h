#pragma once

class QWidget;

namespace ModalBlocking {

// Whether a modal window blocks the widget's window, as Qt blocks the mouse and the keyboard there: an
// application-modal window blocks every window but itself and the windows it owns; a window-modal one
// blocks the windows of its own family (those that own it, and the others they own) but not its own.
// Of several modal windows the one shown last counts first. Popups are never blocked.
bool isBlocked(const QWidget *widget);

} // namespace ModalBlocking
