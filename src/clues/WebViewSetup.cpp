#include "clues/WebViewSetup.h"

#include <QByteArrayList>
#include <QtGlobal>
#include <unistd.h>

namespace {

void addChromiumFlag(const QByteArray &flag)
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.split(' ').contains(flag))
        return;
    if (!flags.isEmpty())
        flags += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + flag);
}

} // namespace

void prepare_web_view(bool softwareRendering)
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt WebEngine gives a screen reader on Linux the page's contents only with this set; it builds them
    // only while an assistive tool is active, so it costs nothing otherwise.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    if (softwareRendering) {
        qputenv("QT_QUICK_BACKEND", "software");
        addChromiumFlag("--disable-gpu");
    }
}
