#pragma once

#include "framework/TextLines.h"

#include <QString>
#include <QStringList>

// One list's word-list file as the maintenance window edits it: the words as last read or written,
// so that words another writer (the word input window) appended meanwhile are found and kept, and
// whether the file could be read at all, so that a list that failed to load is never saved over it.
class WordListStore
{
public:
    explicit WordListStore(const QString &path = QString());

    // What tells a changed file: device, inode, size and status change time.
    struct Stamp
    {
        qint64 device = -1;
        qint64 inode = -1;
        qint64 size = -1;
        qint64 changed = -1; // status change time, nanoseconds
        bool operator==(const Stamp &) const = default;
    };
    // The file's stamp now; all -1 when it cannot be examined.
    static Stamp stampOf(const QString &path);

    QString path() const { return m_path; }
    // Whether the last load succeeded (or nothing was loaded yet); saves are refused otherwise.
    bool readable() const { return m_readable; }

    // Reads the file's words in list order, as lines of its text; false with *reason set when the file
    // cannot be read. *text (when given) gets the file's text as read, and *textIsRows whether that
    // text is exactly the words in list order, each followed by a CR.
    [[nodiscard]] bool load(const QString &path, TextLines &sortedWords, QString *reason = nullptr,
                            QString *text = nullptr, bool *textIsRows = nullptr);
    // Takes the file as known without reading it: `text` is what it held when it had this stamp. Its
    // bytes are made from the text when an edit first needs them (knowBytes()).
    void adopt(const QString &path, const QString &text, const Stamp &stamp);
    // Makes the bytes of an adopted file known, while it is unchanged, so that the first edit need not;
    // false when it changed.
    bool knowBytes();
    // The words the file has gained since it was last loaded or saved here; none when it is unchanged.
    [[nodiscard]] bool additions(QStringList &added, QString *reason = nullptr);
    // Writes the words; *written gets the file's new text.
    [[nodiscard]] bool save(const QStringList &words, QString *written = nullptr, QString *reason = nullptr);

    // Whether the file is as this store last read or wrote it, and holds exactly `size` bytes.
    bool unchangedOnDisk(qsizetype size);
    // One word put in (with a CR after it) or taken out (with its CR) at a byte offset of the file as
    // last written, and the file replaced; on failure the file and the store stay as they were.
    [[nodiscard]] bool insertLine(qsizetype at, const QString &word, QString *reason = nullptr);
    [[nodiscard]] bool removeLine(qsizetype at, qsizetype length, QString *reason = nullptr);

private:
    // Room the bytes keep for words added later, so that adding one moves only what follows it.
    static constexpr qsizetype spareBytes = 32 * 1024;

    QString m_path;
    bool m_readable = true;
    // The file's bytes as last read or written; for an adopted file not yet read, its text instead.
    QByteArray m_bytes;
    QString m_adoptedText;
    bool m_bytesKnown = true;
    Stamp m_stamp;
};
