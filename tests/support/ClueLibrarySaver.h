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
    // it, and waits until it has saved or waits for the clue folder's lock: either way the read can go
    // on. Once only; false (with problem() set) when it went wrong.
    bool saveOrWait(const QString &folder, const QString &word, const QStringList &clues);
    bool started() const { return m_started; }
    // After the read: waits for the save to end; false (with problem() set) when it did not save.
    bool finish();
    // What went wrong, empty when nothing did.
    const QString &problem() const { return m_problem; }

private:
    QProcess m_process;
    bool m_started = false;
    QString m_problem;
};
