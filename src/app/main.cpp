#include "clues/WebViewSetup.h"
#include "framework/HeapKeeping.h"
#include "shell/App.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before anything allocates: the heap keeps what one page of a print frees for the next.
    if (!HeapKeeping::keepFreedMemory())
        qWarning("%s", HeapKeeping::refused);
    prepare_web_view();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelin"));
    // Documents named on the command line, as a desktop launcher passes them.
    if (!App::startUp(QApplication::arguments().mid(1)))
        return 1;
    return QApplication::exec();
}
