#pragma once

#include <QByteArray>
#include <QString>

// Makes a folder refuse new files for the lifetime of the object. Permissions alone do not stop root,
// so root also marks the folder immutable; where neither holds (root without the right to mark), the
// program's safe file replacement is made to refuse every file of the folder instead, as the folder
// would. isEffective() says whether the folder itself refuses.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool isEffective() const { return m_effective; }

private:
    bool setImmutable(bool on);

    QByteArray m_path;
    bool m_immutable = false;
    bool m_effective = false;
    bool m_injected = false;
};
