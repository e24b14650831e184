#pragma once

#include "clue_library/ClueFolderLock.h"
#include "framework/BoundedFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <memory>
#include <utility>
#include <vector>

// Files replaced together as one unit: after a kill at any point of a replacement, the files are all
// old or all new. Each new text is written to a hidden staged file beside its file, with the file's
// mode from the start, and synced; then a commit record is written to the folder and synced, and only
// then are the staged files renamed into place and the record removed. A record left behind means the
// unit was committed: recover() finishes it. Staged files without a record belong to a replacement cut
// short before its commit: recover() removes them, and the files stay as they were.
//
// An object holds an exclusive lock on the folder for its life, so two programs never interleave a
// replacement with a recovery or a read; when another program keeps the lock past the wait
// (ClueFolderLock), the object has none and every step fails.
class ClueFileSet
{
public:
    // The files, in the order they are written; the record is kept in the folder, which it locks.
    ClueFileSet(const QString &folder, const QStringList &files);
    // The same in a folder whose exclusive lock the caller holds for longer than the object lives.
    ClueFileSet(const ClueFolderLock &lock, const QStringList &files);
    ~ClueFileSet();
    ClueFileSet(const ClueFileSet &) = delete;
    ClueFileSet &operator=(const ClueFileSet &) = delete;

    // The folder's lock; every step fails while it is not held.
    const ClueFolderLock &lock() const { return *m_lock; }

    // What a failed step was working on, and why.
    struct Failure
    {
        int index = -1; // the file it failed on; -1 for the record or the folder
        QString reason;
        // True when the unit was committed: the files left out are put in place by the next recover().
        bool committed = false;
        bool failed() const { return !reason.isEmpty(); }
    };

    enum class Recovery { Nothing, Finished, Undone };
    struct Recovered
    {
        Recovery what = Recovery::Nothing;
        Failure failure;
    };

    // Finishes a committed replacement that was cut short, or removes what an uncommitted one left.
    // Without the exclusive lock nothing is touched: the files may be another program's save at work.
    [[nodiscard]] Recovered recover();
    // Whether a replacement cut short left a record or staged files that recover() would deal with.
    [[nodiscard]] static bool pending(const QString &folder, const QStringList &files);
    // Writes the new text of file i to its staged file, after a recovery, the files in their order. A
    // file that exists must be a regular file the user may write; a link to one is written through.
    // A text larger than its reader's limit is not written: it fails with the limit's refusal, which
    // gives its size. A failure removes every staged file.
    [[nodiscard]] Failure stage(int index, const QByteArray &text, const BoundedFile::Limit &limit);
    // The same with the text made while it is written: `produce` hands it, a piece at a time, to the
    // function it is given, which writes the piece (false when it could not); produce gives false when
    // a piece failed. The staged file is made here; its text is made, written and synced on a thread of
    // its own while the caller goes on to the next file, so `produce` runs after stage() returns and
    // must keep what it reads alive and unchanged until commit() or the end of the object. commit()
    // waits for every file and reports a failed one as the stage's failure. Once the text passes the
    // limit nothing more of it is written; the rest is only counted, so that the refusal gives the size.
    using Writer = std::function<bool(const char *bytes, qsizetype size)>;
    using Producer = std::function<bool(const Writer &write)>;
    [[nodiscard]] Failure stage(int index, Producer produce, const BoundedFile::Limit &limit);
    // Once every file is staged: records the commit and puts the staged files in place.
    [[nodiscard]] Failure commit();

    // "…/.clues-commit": the commit record of a folder.
    static QString recordPath(const QString &folder);
    // The hidden staged file written beside a file.
    static QString stagedPath(const QString &file);

    // The steps a test can make fail with an errno, to show what a failure at each leaves behind.
    enum class Step { Stage, Record, Replace };
    static void setFailureHook(std::function<int(Step step, int index)> hook);

private:
    QString m_folder;
    QStringList m_files;
    std::unique_ptr<ClueFolderLock> m_ownLock;
    const ClueFolderLock *m_lock;
    QStringList m_targets;
    QStringList m_staged;
    // Why each staged file's writing, sync and close failed (empty when they did not), running in the
    // background.
    std::vector<std::future<QString>> m_syncs;

    QString resolved(int index, Failure *failure) const;
    static QString resolved(const QString &file, int index, Failure *failure);
    // The errno why no file may be changed under the lock as it is; 0 when the exclusive lock is held.
    int lockProblem() const;
    void discard();
    // Waits for the syncs; the index of the first that failed with why, or -1.
    std::pair<int, QString> awaitSyncs();
};
