#include "word_fill/DocumentMark.h"

#include "model/Globals.h"

namespace wordFill {

// Until the application object's unsaved-changes mark is linked in, only the flag is set.
void mark_document_changed()
{
    Globals::app_needs_saved = true;
}

} // namespace wordFill
