#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// Reads the program's own files: regular files only, never more than a limit fitting the file kind,
// so that a link to a device or a FIFO can neither hang the program nor fill its memory.
namespace BoundedFile {

enum class Failure { None, NotFound, NotRegular, TooLarge, NotReadable };

inline constexpr qint64 documentLimit = 64LL * 1024 * 1024;
inline constexpr qint64 clueFileLimit = 64LL * 1024 * 1024;
inline constexpr qint64 wordListLimit = 256LL * 1024 * 1024;
inline constexpr qint64 preferencesLimit = 16LL * 1024 * 1024;

// A reader's limit as its writer keeps to it: a file that the reader would refuse is never written.
struct Limit
{
    qint64 bytes;
    const char *kind; // what the reader reads, as the refusal names it: "a document"

    bool takes(qint64 size) const { return size <= bytes; }
    // Why a file of `size` bytes is not written: "too large: 68,199,067 bytes, more than the 67,108,864 a
    // document may have".
    QString refusal(qint64 size) const;
};

// The writers' limits, each made of its reader's.
inline constexpr Limit document{documentLimit, "a document"};
inline constexpr Limit templateFile{documentLimit, "a template"};
inline constexpr Limit clueFile{clueFileLimit, "a clue file"};
inline constexpr Limit wordList{wordListLimit, "a word list"};
inline constexpr Limit preferences{preferencesLimit, "a preferences file"};
inline constexpr Limit toolbarFile{preferencesLimit, "a toolbar file"};

// A count with its digits grouped by threes with commas, whatever the locale: "67,108,864".
QString groupedDigits(qint64 count);

struct Result
{
    QByteArray bytes;
    Failure failure = Failure::None;
    int error = 0; // errno behind NotFound / NotReadable; EISDIR for a NotRegular folder

    bool ok() const { return failure == Failure::None; }
    // Why the read failed, in words for a message ("not found", "not a regular file", a folder as the
    // writers say it: "Is a directory", …).
    QString reason() const;
};

// The whole file at path when it is a regular file of at most limit bytes. Anything else is refused
// before it is opened.
[[nodiscard]] Result read(const QString &path, qint64 limit);
// The same file read piece by piece: its bytes are handed to `take` in order, a small piece at a time,
// and not kept, so that reading a large file needs no memory of its size; reading stops early when `take`
// answers false. The result holds no bytes; it fails as read() would.
[[nodiscard]] Result readPieces(const QString &path, qint64 limit,
                                const std::function<bool(QByteArrayView piece)> &take);

// Makes the open of a path fail with the errno the hook gives (0 lets it open), as a file without
// read permission would, also for root; null removes it.
void setFailure(std::function<int(const QString &path)> hook);

} // namespace BoundedFile
