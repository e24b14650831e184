#pragma once

#include <QString>

class WebViewFactory;

// The web-view module, loaded on first use from <exe dir>/../lib/tavelin, where the build and the
// install put it beside the program's own folder.
namespace WebViewModule {

struct Loaded
{
    WebViewFactory *factory = nullptr; // null when the module could not be loaded
    QString error;                     // why not, when it could not
};

// The module's file name in its folder.
inline const QString fileName = QStringLiteral("libtavelin_webview.so");

// The folder the module is loaded from.
QString folder();
// For tests: load from another folder; an empty path restores the one beside the program.
void setFolder(const QString &path);
// The module's factory. The first load that succeeds keeps the module for the life of the process (a
// browser engine cannot be unloaded); a failure is tried again on the next call.
[[nodiscard]] Loaded load();

} // namespace WebViewModule
