#include "shell/App.h"

#include "main_window/MainWindow.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
QPointer<App> g_app;
} // namespace

App::App(QObject *parent) : QObject(parent)
{
    g_app = this;
}

App::~App() = default;

App *app()
{
    return g_app.data();
}

bool App::startUp()
{
    auto *application = new App(QCoreApplication::instance());
    if (!application->Event_Open())
        return false;
    main_window();
    return true;
}

void App::Event_Close() {}

void App::Event_Activate() {}

void App::Event_Deactivate() {}

bool App::Event_Open()
{
    return true;
}

bool App::quit()
{
    return false;
}

QString App::missingSupportFilesMessage()
{
    return QString();
}

QColor App::parseFillColour(const QString &)
{
    return QColor();
}

QString App::resourcesFolder()
{
    return QString();
}

QString App::supportFolder()
{
    return QString();
}

void Globals::msgAlert(const QString &, const QString &, QWidget *, int) {}
