#include "webview/WebViewPlugin.h"

#include "webview/EngineView.h"

#include <QCoreApplication>
#include <QOpenGLContext>

#include <memory>

// Exported by Qt Gui; declared in its private qopenglcontext_p.h, which is not installed.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

std::unique_ptr<QOpenGLContext> &shareContext()
{
    static std::unique_ptr<QOpenGLContext> context;
    return context;
}

// Runs while QGuiApplication is destroyed, after Qt WebEngine has shut down (post routines run last
// added first), and while the platform that made the context still exists.
void releaseShareContext()
{
    if (QOpenGLContext::globalShareContext() == shareContext().get())
        qt_gl_set_global_share_context(nullptr);
    shareContext().reset();
}

// Qt WebEngine draws through an OpenGL context shared with every window. Qt Gui makes one only when
// Qt::AA_ShareOpenGLContexts is set before QApplication, and Qt WebEngine makes one only when it is
// loaded before QApplication; loaded later, as this module is, the first view dereferences the missing
// context and crashes. Setting the attribute would make every start of the program create a GL context
// for a view it may never show, so the module installs the shared context itself, the way Qt WebEngine
// does at its own start-up.
void provideShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    shareContext() = std::make_unique<QOpenGLContext>();
    shareContext()->create();
    qt_gl_set_global_share_context(shareContext().get());
    qAddPostRoutine(releaseShareContext);
}

} // namespace

WebView *WebViewPlugin::create(QWidget *parent)
{
    provideShareContext();
    return new EngineView(parent);
}
