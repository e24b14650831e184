/*
 * Marks the document as changed through a handler kept in a function-local static; while none is
 * installed, it sets the application object's gumdrop mark to 1.
 */
#include "word_fill/DocumentMark.h"

#include "window_services/AppOperations.h"

namespace {

std::function<void()> &handler()
{
    static std::function<void()> installed;
    return installed;
}

} // namespace

namespace wordFill {

void mark_document_changed()
{
    if (handler()) {
        handler()();
        return;
    }
    if (AppOperations *application = app_operations())
        application->set_gumdrop(1);
}

void set_document_mark_handler(std::function<void()> replacement)
{
    handler() = std::move(replacement);
}

} // namespace wordFill
