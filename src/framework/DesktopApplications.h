#pragma once

#include <QString>

// The desktop's applications for a kind of document, found as the desktop's own opener finds them: in
// the desktop files of the applications folders and in the association lists (mimeapps.list) of the
// configuration and applications folders. Nothing is started, so the answer comes at once.
namespace DesktopApplications {

// Whether an installed application opens documents of the MIME type (or of one of its aliases): one
// that an association list makes the default for it or adds to it, or whose desktop file names it. An
// entry that is hidden, is no application, or whose TryExec program is missing does not count.
bool opens(const QString &mimeType);

} // namespace DesktopApplications
