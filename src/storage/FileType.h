#pragma once

#include <QString>
#include <QStringList>

// A file type handed to file dialogs: its name, its file-name extensions separated by ";" (with or
// without the leading dot) and its Mac type and creator codes.
struct FileType
{
    QString name;
    QString extensions;
    QString macType;
    QString macCreator;

    // The extensions as glob patterns, "*.txt".
    QStringList patterns() const;
    // The type as a QFileDialog name filter, "Tavelin Document (*.tvd)".
    QString nameFilter() const;
};
