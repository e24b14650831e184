/*
 * Points the XDG folders, desktop name and PATH into a temporary folder for the object's lifetime,
 * saving each variable first and restoring or unsetting it in the destructor. path() resolves
 * names under that folder; write(), program() and application() lay out files, scripts and desktop
 * entries there for the code under test to find.
 */
#include "StandInDesktop.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

StandInDesktop::StandInDesktop()
{
    // The MIME database stays the system's, so that types keep their aliases.
    const QString mime = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                                QStandardPaths::LocateDirectory);
    if (!mime.isEmpty() && QDir().mkpath(path(QStringLiteral("data"))))
        QFile::link(mime, path(QStringLiteral("data/mime")));
    // Whether each variable was set is saved apart from its value, so one that was absent is unset
    // again rather than left empty.
    for (const char *name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                             "XDG_CURRENT_DESKTOP", "PATH"})
        m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("home"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(path(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config-home"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(path(QStringLiteral("config"))));
    qputenv("XDG_CURRENT_DESKTOP", "Test:Other");
    // PATH holds only the bin folder, so only programs laid out with program() can be found by
    // name.
    qputenv("PATH", QFile::encodeName(path(QStringLiteral("bin"))));
}

StandInDesktop::~StandInDesktop()
{
    for (const Saved &saved : std::as_const(m_saved)) {
        if (saved.set)
            qputenv(saved.name, saved.value);
        else
            qunsetenv(saved.name);
    }
}

QString StandInDesktop::path(const QString &relative) const
{
    return m_root.filePath(relative);
}

bool StandInDesktop::write(const QString &relative, const QByteArray &content) const
{
    return TestFiles::writeFile(path(relative), content);
}

bool StandInDesktop::program(const QString &name, const QByteArray &body) const
{
    const QString file = QStringLiteral("bin/") + name;
    // The script is usable only once both the write and the owner execute permission succeed.
    return write(file, "#!/bin/sh\n" + body + "\n") &&
           QFile::setPermissions(path(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool StandInDesktop::application(const QString &name, const QString &mimeType) const
{
    return write(QStringLiteral("data/applications/") + name + QStringLiteral(".desktop"),
                 "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + name.toUtf8() +
                     " %f\nMimeType=" + mimeType.toUtf8() + ";\n");
}
