#include "shell/App.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelin"));
    if (!App::startUp())
        return 1;
    return QApplication::exec();
}
