#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Replaces a file so that no half-written file ever stands under its name: the new content goes to a
// hidden temporary file created exclusively in the target's folder, every write is checked, the file
// is flushed to disk and then exchanged with the target (or renamed into place when there is no
// target); the old content is deleted last. Failures are returned, never swallowed.
class SafeFile
{
public:
    explicit SafeFile(const QString &target);
    ~SafeFile();
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Creates the temporary file beside the target.
    [[nodiscard]] bool open();
    // Writes all the bytes or fails; after a failure every later call fails too.
    [[nodiscard]] bool write(const QByteArray &bytes);
    // Flushes the temporary file to disk without putting it in place, so that several files can all be
    // on disk before any of them replaces its target.
    [[nodiscard]] bool sync();
    // Flushes and closes the temporary file and puts it in place of the target.
    [[nodiscard]] bool commit();

    // The errno of the first failure, 0 when there was none.
    int error() const { return m_error; }
    QString temporaryPath() const { return m_tempPath; }

    // The whole replacement in one call; *error gets the errno of a failure.
    [[nodiscard]] static bool replace(const QString &target, const QByteArray &content, int *error = nullptr);

    // Creates an empty file with a fresh hidden name in the folder, never touching an existing file.
    // Gives its path, or an empty text with *error set.
    [[nodiscard]] static QString createTemporary(const QString &folder, int *error = nullptr);
    // Exchanges two files in place: 0, or the errno of the failure.
    [[nodiscard]] static int exchange(const QString &first, const QString &second);
    // Renames a file to a name that must not exist yet: 0, or the errno of the failure.
    [[nodiscard]] static int moveIntoPlace(const QString &from, const QString &to);

    // The name of the temporary file drawn as number n.
    static QString temporaryName(quint32 n);
    // Largest number a temporary name is drawn from (inclusive).
    static constexpr quint32 maxNameNumber = 10000000;
    // Whether files may be exchanged; without it exchange() fails as on file systems that have no
    // exchange, and commit replaces the target by a plain rename, just as atomically. Tests turn it off.
    static void setExchangeAllowed(bool allowed);
    // Replaces the random draw of temporary names (tests make it predictable); null restores it.
    static void setNameDraw(std::function<quint32()> draw);

private:
    QString m_target;
    QString m_tempPath;
    int m_fd = -1;
    int m_error = 0;
    bool m_committed = false;

    bool fail(int error);
    void discard();
};
