#pragma once

// Word filling's one way of marking the document as changed.
namespace wordFill {

void mark_document_changed();

} // namespace wordFill
