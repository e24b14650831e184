#include "shell/App.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    App::prepareProcess();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelin"));
    // Documents named on the command line, as a desktop launcher passes them.
    if (!App::startUp(QApplication::arguments().mid(1)))
        return 1;
    return QApplication::exec();
}
