#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Another program saving the clue library as "Clues Maintenance" does (clue_library_saver), started
// by a test in the middle of a read of the library: the read must not see the files of that save
// beside those of the one before.
class ClueLibrarySaver
{
public:
    // Starts the program, which reads the library in the folder, gives the word the clues and saves
    // it, and waits until it has saved or has found the clue folder's lock kept by another program
    // (it then tries again until it has it): either way the read can go on. Once only; false (with
    // problem() set) when it went wrong.
    bool saveOrWait(const QString &folder, const QString &word, const QStringList &clues);
    bool started() const { return m_started; }
    // After the read: waits for the save to end; false (with problem() set) when it did not save.
    bool finish();
    // What went wrong, empty when nothing did.
    const QString &problem() const { return m_problem; }

    // Reads the library in the folder from another program, once, as every reader reads it; gives
    // the words of clues1.plist, or an empty text in *problem when all four files were read and why
    // not otherwise. A read that does not end in good time is ended and counts as failed.
    static QStringList readElsewhere(const QString &folder, QString *problem);

private:
    QProcess m_process;
    bool m_started = false;
    QString m_problem;
};
