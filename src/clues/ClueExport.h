#pragma once

#include "framework/Prompts.h"
#include "storage/PlistDict.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// One export of a crossword's clues into the clue library. Each word starts again at the first slot
// file and goes to the first file that lacks it, unless a file already holds the same clue (letter
// case ignored). A file is written at once when it gains a clue. The library is read once and stays
// locked for the whole export, so every word finds the files as they are on disk. A file that cannot
// be read or written is reported once per export; what the export has to say is shown once it has let
// the lock go.
class ClueExport
{
public:
    static inline const QString notLoadedMessage = QStringLiteral("Did not load the file");
    static inline const QString notSavedMessage = QStringLiteral("Did not save the file");

    // Messages go on this window.
    explicit ClueExport(QWidget *parent = nullptr) : m_parent(parent) {}

    // Exports every non-empty clue of a complete word; gives the number of clues added to the library.
    int export_clues(const QStringList &words, const QStringList &clues);

    // Offers one clue to one slot file, read afresh and written under the library's lock. True when the
    // word is done with: the clue was added here, the file already holds an equal clue, or the file
    // cannot be read or written (nor is it written with a word or a clue longer than its reader takes,
    // PlistLimits). False when the file holds a different clue for the word, or no file is given. count
    // goes up only once the file holding the new clue was written.
    bool lookup_clues(const QString &file, const QString &word, const QString &clue, int &count);

    // Rewrites a slot file from the dictionary by safe replacement; false when it could not be written,
    // or when it would be larger than a clue file may be (BoundedFile::clueFile) and so was not, with
    // *reason (when given) saying why.
    [[nodiscard]] bool save_clues_dictionary(const QString &file, const PlistDictRef &dict,
                                             QString *reason = nullptr);
    // Keeps the message that a file was not saved, with the file and why: once per export.
    void saveFailed(const QString &file, const QString &reason);
    // Shows the messages kept so far; the export shows its own once the lock is let go.
    void showCollected();

    // The message shown at the end of an export.
    static QString countMessage(int count);

private:
    // A message (an alert when it has an explanation) kept until the lock is let go.
    struct Collected
    {
        QString message;
        QString explanation;
        int icon;
    };

    // export_clues under the lock; its messages are collected.
    int exportLocked(const QStringList &words, const QStringList &clues);
    // lookup_clues with the file already read into the dictionary, which follows what is written.
    bool offer(const QString &file, const PlistDictRef &dict, const QString &word, const QString &clue,
               int &count);
    // lockProblem: the line naming the clue folder and why it could not be locked, if that was why.
    void loadFailed(const QString &lockProblem = QString());
    void collect(const QString &message, const QString &explanation = QString(),
                 int icon = Prompts::NoteIcon);

    QWidget *m_parent;
    bool m_loadFailureShown = false;
    bool m_saveFailureShown = false;
    QList<Collected> m_collected;
};
