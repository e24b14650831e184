#pragma once

#include "framework/BoundedFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Replaces a file so that no half-written file ever stands under its name: the new content goes to a
// temporary file in the target's folder, readable by the owner alone until it takes the target's
// mode, every write is checked, the file is flushed to disk and then put in place of the target. Where
// the file system allows, the temporary file has no name until the commit, so a killed save leaves
// nothing behind; elsewhere it is a hidden file, locked while written, and a later save in the folder
// removes those whose writer is gone. Failures are returned, never swallowed.
class SafeFile
{
public:
    explicit SafeFile(const QString &target);
    ~SafeFile();
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Steps a test can make fail (setFailure).
    enum class Step { Open, Write, Sync, Commit };

    // Creates the temporary file beside the target. Refuses a target that is a folder (EISDIR), that
    // is not a regular file (notRegularFile), or that is a link leading nowhere (ENOENT, ELOOP).
    [[nodiscard]] bool open();
    // Makes the file keep to its reader's limit: a write that would take it past the limit writes
    // nothing and fails (tooLarge), so that no file is put in place that its reader refuses.
    void setLimit(const BoundedFile::Limit &limit) { m_limit = limit; }
    // Writes all the bytes or fails; after a failure every later call fails too.
    [[nodiscard]] bool write(const QByteArray &bytes);
    // Flushes the temporary file to disk without putting it in place, so that several files can all be
    // on disk before any of them replaces its target.
    [[nodiscard]] bool sync();
    // Flushes and closes the temporary file and puts it in place of the target.
    [[nodiscard]] bool commit();

    // The errno of the first failure (or notRegularFile, tooLarge), 0 when there was none.
    int error() const { return m_error; }
    // The first failure in words: errorText(error()), and for tooLarge the limit's refusal, which gives
    // the size as the bytes offered to write() until then (the whole file's, for replace()).
    QString reason() const;
    // The temporary file's path while it has a name; empty for a temporary file that has none.
    QString temporaryPath() const { return m_tempPath; }

    // The failure code of a target that is a FIFO, a device or a socket; no errno has this value.
    static constexpr int notRegularFile = 0x10000;
    // The failure code of a content larger than the limit; no errno has this value.
    static constexpr int tooLarge = 0x10001;
    // A failure code in words: the system's text of an errno, "not a regular file" for notRegularFile,
    // "too large" for tooLarge.
    static QString errorText(int error);

    // The whole replacement in one call; *error gets the errno of a failure.
    [[nodiscard]] static bool replace(const QString &target, const QByteArray &content, int *error = nullptr);
    // The same for a file that has a reader, which refuses more than the limit: a content beyond it
    // replaces nothing. *reason gets a failure in words (reason()).
    [[nodiscard]] static bool replace(const QString &target, const QByteArray &content,
                                      const BoundedFile::Limit &limit, QString *reason);

    // Creates an empty file with a fresh hidden name in the folder, never touching an existing file.
    // Gives its path, or an empty text with *error set.
    [[nodiscard]] static QString createTemporary(const QString &folder, int *error = nullptr);
    // Exchanges two files in place: 0, or the errno of the failure.
    [[nodiscard]] static int exchange(const QString &first, const QString &second);
    // Renames a file to a name that must not exist yet: 0, or the errno of the failure.
    [[nodiscard]] static int moveIntoPlace(const QString &from, const QString &to);

    // Writes all the bytes to the descriptor, again after an interruption: 0, or the errno of the failure.
    [[nodiscard]] static int writeAll(int fd, const char *data, qsizetype size);
    // Flushes a folder's entries to disk: 0, or the errno of the failure.
    [[nodiscard]] static int syncFolder(const QString &folder);

    // The name of the temporary file drawn as number n.
    static QString temporaryName(quint32 n);
    // Largest number a temporary name is drawn from (inclusive).
    static constexpr quint32 maxNameNumber = 10000000;
    // Whether files may be exchanged; without it exchange() fails as on file systems that have no
    // exchange, and commit replaces the target by a plain rename, just as atomically. Tests turn it off.
    static void setExchangeAllowed(bool allowed);
    // Replaces the random draw of temporary names (tests make it predictable); null restores it.
    static void setNameDraw(std::function<quint32()> draw);
    // Whether temporary files may be made without a name; without it every file system is treated as
    // one that has none. Tests turn it off.
    static void setUnnamedAllowed(bool allowed);
    // Makes a step fail with the errno the hook gives for the target (0 lets the step run), as a full
    // disk or a file that cannot be opened would, also for root; null removes it. createTemporary asks
    // it for Open with the folder, exchange and moveIntoPlace for Commit with the file they replace.
    static void setFailure(std::function<int(Step, const QString &target)> hook);

private:
    QString m_target;
    QString m_tempPath;
    int m_fd = -1;
    int m_error = 0;
    std::optional<BoundedFile::Limit> m_limit;
    qint64 m_size = 0; // the bytes offered to write()
    bool m_committed = false;
    bool m_unnamed = false; // the temporary file has no name yet
    bool m_modeSet = false; // it has the mode it keeps in place
    bool m_synced = false;  // nothing written since the last flush

    bool fail(int error);
    bool injected(Step step);
    [[nodiscard]] bool setFinalMode();
    [[nodiscard]] bool flush();
    [[nodiscard]] int giveName();
    void discard();
};
