#pragma once

#include <QString>

// A lock on the clue folder for the object's life: shared by those who read the four clue files,
// exclusive for those who change them, so that nobody reads the files of a save half done. Other
// programs of this kind take it too; it is advisory, as every lock on Linux files is.
//
// The lock is taken on the window thread, so it is never waited for without a bound: while another
// program holds it, it is tried again every retryMs for at most patienceMs, and then not had (busy()).
// The caller ends its read or save as a failed one, and the user can try again.
class ClueFolderLock
{
public:
    enum class Mode { Shared, Exclusive };

    static constexpr int patienceMs = 1000;
    static constexpr int retryMs = 20;
    static inline const QString busyReason = QStringLiteral("another program is using the clue library");

    // Takes the lock, trying for it as said above.
    ClueFolderLock(const QString &folder, Mode mode);
    ~ClueFolderLock();
    ClueFolderLock(const ClueFolderLock &) = delete;
    ClueFolderLock &operator=(const ClueFolderLock &) = delete;

    const QString &folder() const { return m_folder; }
    Mode mode() const { return m_mode; }
    bool held() const { return m_fd >= 0; }
    // The errno of a folder that could not be opened or locked; 0 while the lock is held.
    int error() const { return m_error; }
    // Whether another program held the lock for the whole wait.
    bool busy() const;
    // Whether the lock is not held because there is no folder: it holds no clue file either.
    bool folderMissing() const;
    // Why the lock is not held, as a line for the user: the folder and the reason ("…/clues: another
    // program is using the clue library"). Empty while it is held.
    QString problem() const;

private:
    QString m_folder;
    Mode m_mode;
    int m_fd = -1;
    int m_error = 0;
};
