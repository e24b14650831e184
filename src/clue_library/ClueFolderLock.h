#pragma once

#include <QString>

// A lock on the clue folder for the object's life: shared by those who read the four clue files,
// exclusive for those who change them, so that nobody reads the files of a save half done. Other
// programs of this kind take it too; it is advisory, as every lock on Linux files is.
class ClueFolderLock
{
public:
    enum class Mode { Shared, Exclusive };

    // Waits for the lock.
    ClueFolderLock(const QString &folder, Mode mode);
    ~ClueFolderLock();
    ClueFolderLock(const ClueFolderLock &) = delete;
    ClueFolderLock &operator=(const ClueFolderLock &) = delete;

    const QString &folder() const { return m_folder; }
    Mode mode() const { return m_mode; }
    bool held() const { return m_fd >= 0; }
    // The errno of a folder that could not be opened or locked; 0 while the lock is held.
    int error() const { return m_error; }

private:
    QString m_folder;
    Mode m_mode;
    int m_fd = -1;
    int m_error = 0;
};
