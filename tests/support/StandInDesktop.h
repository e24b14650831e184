#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

// A made-up desktop for the lifetime of the object: the XDG data and configuration folders and the
// program search path (PATH) lead into a temporary folder of its own, so that the desktop's
// applications, association lists and programs are only those a test lays out. The environment is
// restored afterwards.
//
// Folders, relative to root(): "data/applications" (the system's applications), "home/applications"
// (the user's), "config" and "config-home" (association lists), "bin" (the search path). The MIME
// database is the system's.
class StandInDesktop
{
public:
    StandInDesktop();
    ~StandInDesktop();
    StandInDesktop(const StandInDesktop &) = delete;
    StandInDesktop &operator=(const StandInDesktop &) = delete;

    QString path(const QString &relative) const;
    // Writes a file under the root, making its folders.
    bool write(const QString &relative, const QByteArray &content) const;
    // A program on the search path: a shell script with the body.
    bool program(const QString &name, const QByteArray &body = QByteArray()) const;
    // An application whose desktop file names the MIME type.
    bool application(const QString &name, const QString &mimeType) const;

private:
    struct Saved
    {
        const char *name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir m_root;
    QList<Saved> m_saved;
};
