#pragma once

#include <functional>

// Word filling's one way of marking the document as changed: the application object's unsaved-changes
// mark.
namespace wordFill {

void mark_document_changed();

// Replaces what marking does (tests count the marks); null restores the application's mark.
void set_document_mark_handler(std::function<void()> handler);

} // namespace wordFill
