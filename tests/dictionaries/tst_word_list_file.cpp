/*
 * Qt Test cases for reading and writing word-list files, appending a single word to one, and the
 * store that loads, diffs and saves a list. `init` gives every test function a fresh temporary
 * folder, and `m_file` names `full_dict` inside it. Each test sets up that path as bytes, a folder
 * or a symbolic link before calling the code under test. Failures are injected through the
 * `SafeFile::setFailure` hook, which is installed just before the call and cleared just after.
 * Many tests end by listing the folder to check that no extra file is left beside `full_dict`.
 */
#include "TestFiles.h"

#include "dictionaries/WordListFile.h"
#include "dictionaries/WordListStore.h"
#include "framework/MacRomanText.h"
#include "framework/SafeFile.h"
#include "word_fill/WordSearch.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Word-list files: the one reader and writer, and a list's file as the maintenance window keeps it.
class TestWordListFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function, so no test sees files left by an earlier one.
    void init();
    void readWords_data();
    void readWords();
    void unreadable_data();
    void unreadable();
    void writeWords_data();
    void writeWords();
    void unencodableRefused();
    void roundTrip_data();
    void roundTrip();
    void appendWord_data();
    void appendWord();
    void appendFollowsFile_data();
    void appendFollowsFile();
    void failedAppendKeepsFileAndText_data();
    void failedAppendKeepsFileAndText();
    void storeLoadsSorted();
    void storeFindsAdditions_data();
    void storeFindsAdditions();
    void storeNeverSavesUnreadFile();
    void failedSaveKeepsFile();
    void linkLeadingNowhereIsRefused_data();
    void linkLeadingNowhereIsRefused();

private:
    // Held by pointer so that each `init` can replace the folder; destroying the old
    // `QTemporaryDir` removes it by default.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Only a path: `init` does not create it, which the "missing" and "no file yet" rows rely on.
    QString m_file;
};

void TestWordListFile::init()
{
    // Assigning a new folder destroys the previous one along with everything a test put in it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("full_dict"));
}

void TestWordListFile::readWords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("words");
    // Every line-ending variant below must decode to these same three words.
    const QStringList three{"apple", "bear", "cat"};
    QTest::newRow("CR") << QByteArray("apple\rbear\rcat\r") << three;
    QTest::newRow("LF") << QByteArray("apple\nbear\ncat\n") << three;
    QTest::newRow("CRLF") << QByteArray("apple\r\nbear\r\ncat\r\n") << three;
    // CR, LF and CRLF each count as one line end, even when mixed in one file.
    QTest::newRow("mixed") << QByteArray("apple\r\nbear\ncat\r") << three;
    QTest::newRow("no final line end") << QByteArray("apple\rbear\rcat") << three;
    // An empty file gives no words, not one empty word.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // Two CRs in a row give an empty word that is kept in its place.
    QTest::newRow("empty line") << QByteArray("apple\r\rcat\r") << QStringList{"apple", "", "cat"};
    // LF followed by CR is not read as a reversed CRLF, so an empty word falls between the two
    // line ends.
    QTest::newRow("LF then CR is two line ends")
        << QByteArray("apple\n\rcat") << QStringList{"apple", "", "cat"};
    QTest::newRow("spaces and capitals kept")
        << QByteArray(" Apple \rBEAR\r") << QStringList{" Apple ", "BEAR"};
    // The literal is split because a hex escape keeps consuming hex digits: written as one
    // literal, `\x9fber` would take "be" into the escape.
    QTest::newRow("MacRoman letters") << QByteArray("caf\x8e\r\x9f"
                                                    "ber\r")
                                      << QStringList{QString::fromUtf8("café"), QString::fromUtf8("über")};
}

void TestWordListFile::readWords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, words);
    // The raw bytes are written so the reader sees exactly these line ends.
    QVERIFY(TestFiles::writeFile(m_file, bytes));
    QStringList read;
    QVERIFY(WordListFile::readWords(m_file, read));
    QCOMPARE(read, words);
}

void TestWordListFile::unreadable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing"
                             << "not found";
    QTest::newRow("a folder") << "folder"
                              << "Is a directory";
}

// On failure the output list is left as it was, and the reason is the system's text for the error.
void TestWordListFile::unreadable()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Only the folder case creates anything; the missing case leaves the path absent.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(m_file));
    // Filled in advance so the test can tell that a failed read does not touch the list.
    QStringList words{"kept"};
    QString why;
    QVERIFY(!WordListFile::readWords(m_file, words, &why));
    QCOMPARE(why, reason);
    QCOMPARE(words, QStringList{"kept"});
    // The message uses CR as its line break, the same as the file format.
    QCOMPARE(WordListFile::readFailedMessage(m_file, why),
             "The word list \"" + m_file + "\" could not be read: " + reason +
                 ".\rIts words are not shown, and the list will not be saved over the file.");
}

void TestWordListFile::writeWords_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a line end after every word")
        << QStringList{"apple", "bear"} << QByteArray("apple\rbear\r");
    QTest::newRow("no words, empty file") << QStringList{} << QByteArray();
    QTest::newRow("empty word first") << QStringList{"", "apple"} << QByteArray("\rapple\r");
    QTest::newRow("spaces and capitals kept")
        << QStringList{" Apple ", "BEAR"} << QByteArray(" Apple \rBEAR\r");
    QTest::newRow("MacRoman") << QStringList{QString::fromUtf8("café")} << QByteArray("caf\x8e\r");
}

void TestWordListFile::writeWords()
{
    QFETCH(QStringList, words);
    QFETCH(QByteArray, bytes);
    // An existing file shows that `writeWords` replaces the contents; in the empty-list row the
    // file ends up with zero bytes.
    QVERIFY(TestFiles::writeFile(m_file, "old\r"));
    QString written;
    QVERIFY(WordListFile::writeWords(m_file, words, &written));
    QCOMPARE(TestFiles::readFile(m_file), bytes);
    // The text written out must match what `textOf` builds from the same words.
    QCOMPARE(written, WordListFile::textOf(words));
    // Hidden files are listed too, so a temporary or backup file left by the write would fail this
    // check.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"full_dict"});
}

void TestWordListFile::unencodableRefused()
{
    QVERIFY(TestFiles::writeFile(m_file, "old\r"));
    QString reason;
    // A null pointer skips the written-text output; the reason comes back through the fourth
    // argument.
    QVERIFY(!WordListFile::writeWords(m_file, {"apple", QString::fromUtf8("snow☃man")}, nullptr, &reason));
    QCOMPARE(reason,
             QString::fromUtf8("the word 'snow☃man' holds a character that cannot be stored in a word list"));
    // The refused write leaves the old bytes in place.
    QCOMPARE(TestFiles::readFile(m_file), QByteArray("old\r"));
}

void TestWordListFile::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Only CR line ends appear here, because the writer puts CR after every word: an LF file would
    // come back with CRs.
    QTest::newRow("CR ends") << QByteArray("apple\rBear\r caf\x8e \r");
    QTest::newRow("empty line") << QByteArray("\rapple\r");
    // Builds one line of every byte from 0x20 to 0xFF except 0x7F, which is 223 bytes plus a CR,
    // so decoding then encoding must give back each byte.
    QTest::newRow("every MacRoman letter") << [] {
        QByteArray all;
        for (int c = 0x20; c < 0x100; ++c)
            if (c != 0x7f)
                all += char(c);
        return all + '\r';
    }();
}

void TestWordListFile::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(TestFiles::writeFile(m_file, bytes));
    QStringList words;
    QVERIFY(WordListFile::readWords(m_file, words));
    // Written back with default arguments; identical bytes show that reading and writing are
    // inverses over these inputs.
    QVERIFY(WordListFile::writeWords(m_file, words));
    QCOMPARE(TestFiles::readFile(m_file), bytes);
}

void TestWordListFile::appendWord_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("CR file") << QByteArray("act\r") << "cat" << int(WordListFile::Append::Added)
                             << QByteArray("act\rcat\r");
    QTest::newRow("no final line end")
        << QByteArray("act") << "cat" << int(WordListFile::Append::Added) << QByteArray("act\rcat\r");
    // The existing LF stays as it was, and only the added word gets the CR that the writer uses.
    QTest::newRow("LF file keeps its lines")
        << QByteArray("act\n") << "cat" << int(WordListFile::Append::Added) << QByteArray("act\ncat\r");
    // The match ignores letter case, and the CRLF file is left untouched.
    QTest::newRow("there in capitals")
        << QByteArray("CAT\r\n") << "cat" << int(WordListFile::Append::AlreadyThere) << QByteArray("CAT\r\n");
}

void TestWordListFile::appendWord()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, word);
    QFETCH(int, result);
    QFETCH(QByteArray, after);
    QVERIFY(TestFiles::writeFile(m_file, before));
    // The text in memory is stale: the file, as it stands, is what grows.
    QString text = QStringLiteral("stale\r");
    QCOMPARE(int(WordListFile::appendWord(m_file, word, text)), result);
    QCOMPARE(TestFiles::readFile(m_file), after);
    // After the append the text holds exactly what the file holds; `fromLatin1` works here because
    // every row is plain ASCII.
    QCOMPARE(text, QString::fromLatin1(after));
}

void TestWordListFile::appendFollowsFile_data()
{
    QTest::addColumn<bool>("onDisk");
    QTest::addColumn<QByteArray>("before"); // the file, or the text in memory when there is no file
    QTest::addColumn<QString>("inMemory");  // the text as last read; null: the file's
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("inPlace"); // the text grows in place, its index with it
    // A null string, not an empty one, marks rows whose in-memory text is decoded from the file;
    // `isNull` tells the two apart.
    const QString unread;
    QTest::newRow("file as read") << true << QByteArray("act\rdog\r") << unread
                                  << QByteArray("act\rdog\rcat\r") << true;
    QTest::newRow("file as read, LF ends")
        << true << QByteArray("act\ndog\n") << unread << QByteArray("act\ndog\ncat\r") << true;
    QTest::newRow("file as read, MacRoman")
        << true << QByteArray("caf\x8e\rdog\r") << unread << QByteArray("caf\x8e\rdog\rcat\r") << true;
    // An empty file grows to just the word, and the index is expected to survive.
    QTest::newRow("empty file") << true << QByteArray() << unread << QByteArray("cat\r") << true;
    // With no file, `before` is only the text in memory; the append creates the file from that
    // text plus the word.
    QTest::newRow("no file yet") << false << QByteArray("act\r") << unread << QByteArray("act\rcat\r")
                                 << false;
    QTest::newRow("no final line end")
        << true << QByteArray("act\rdog") << unread << QByteArray("act\rdog\rcat\r") << false;
    // Another program changed the file after it was read: its words stay, and the text becomes the file's.
    QTest::newRow("another program appended")
        << true << QByteArray("act\rdog\relk\r") << QString("act\rdog\r")
        << QByteArray("act\rdog\relk\rcat\r") << false;
    QTest::newRow("another program rewrote it")
        << true << QByteArray("emu\r") << QString("act\rdog\r") << QByteArray("emu\rcat\r") << false;
    QTest::newRow("another program took a word out")
        << true << QByteArray("act\r") << QString("act\rdog\r") << QByteArray("act\rcat\r") << false;
    // The word being in the stale text does not count: the file lacks it, so the result is still
    // Added.
    QTest::newRow("another program took the word out")
        << true << QByteArray("act\r") << QString("act\rcat\r") << QByteArray("act\rcat\r") << false;
    QTest::newRow("another program changed a letter")
        << true << QByteArray("act\rdig\r") << QString("act\rdog\r") << QByteArray("act\rdig\rcat\r")
        << false;
    // Lists of many pieces: the file is read and copied a piece at a time, and a change in its last piece
    // is found after the others were copied.
    QByteArray many;
    // 30000 short lines make a file long enough to be handled in several pieces.
    for (int i = 0; i < 30000; ++i)
        many += "w" + QByteArray::number(i) + '\r';
    QTest::newRow("long file as read") << true << many << unread << many + "cat\r" << true;
    // The last line differs only in its letters ("elk" against "emu"), so the change sits in the
    // final piece.
    QTest::newRow("long file, another program changed its end")
        << true << many + "elk\r" << QString::fromLatin1(many + "emu\r") << many + "elk\rcat\r" << false;
    QTest::newRow("long file, another program appended")
        << true << many + "elk\r" << QString::fromLatin1(many) << many + "elk\rcat\r" << false;
}

// The file grows by the word and the text in memory is what the file holds afterwards, indexed so that a
// search through the index finds what a scan of the text finds: the new word, and the words another
// program put in meanwhile. Nothing else is left in the folder.
void TestWordListFile::appendFollowsFile()
{
    QFETCH(bool, onDisk);
    QFETCH(QByteArray, before);
    QFETCH(QString, inMemory);
    QFETCH(QByteArray, after);
    QFETCH(bool, inPlace);
    if (onDisk)
        QVERIFY(TestFiles::writeFile(m_file, before));
    // The text starts as the decoded file unless the row gives a stale text to stand in for an
    // earlier read.
    QString text = inMemory.isNull() ? MacRomanText::decode(before) : inMemory;
    // Builds the search index on the text before the append, so the test can tell whether the
    // append keeps it.
    WordSearch::prepare(text);
    QVERIFY(WordSearch::isPrepared(text));
    QCOMPARE(int(WordListFile::appendWord(m_file, QStringLiteral("cat"), text)),
             int(WordListFile::Append::Added));
    QCOMPARE(TestFiles::readFile(m_file), after);
    QCOMPARE(text, MacRomanText::decode(after));
    // Rows marked false make no claim about the index; they are checked only through the search
    // results below.
    if (inPlace)
        QVERIFY(WordSearch::isPrepared(text));
    // An exact pattern plus every three-letter and every four-letter word must give the same
    // results through the index as through a plain regex scan.
    for (const char *pattern : {"^c.t$", "^...$", "^....$"})
        QCOMPARE(WordSearch::find(text, pattern).words.toStringList(),
                 WordSearch::scanWithRegex(text, pattern).words.toStringList());
    // The word appears exactly once after the append.
    QCOMPARE(WordSearch::find(text, "^c.t$").words.toStringList(), QStringList{"cat"});
    // System entries are listed too, so a leftover link or special file would also fail.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"full_dict"});
    // Adding it again finds it and leaves the file alone.
    QCOMPARE(int(WordListFile::appendWord(m_file, QStringLiteral("cat"), text)),
             int(WordListFile::Append::AlreadyThere));
    QCOMPARE(TestFiles::readFile(m_file), after);
}

void TestWordListFile::failedAppendKeepsFileAndText_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("changedOnDisk");
    // The steps a replacement takes (a separate sync is for files saved together).
    const std::pair<const char *, SafeFile::Step> steps[] = {
        {"open", SafeFile::Step::Open}, {"write", SafeFile::Step::Write}, {"commit", SafeFile::Step::Commit}};
    // Three steps times two file states gives six rows, each named from the step and the state.
    for (const auto &[name, step] : steps)
        for (const bool changed : {false, true})
            QTest::addRow("%s fails, file %s", name, changed ? "changed since it was read" : "as read")
                << int(step) << changed;
}

// A disk that is full at any step of the replacement: the append says why, the file keeps its bytes and
// the text in memory stays as it was, with no file left behind.
void TestWordListFile::failedAppendKeepsFileAndText()
{
    QFETCH(int, step);
    QFETCH(bool, changedOnDisk);
    QByteArray bytes;
    // Same long file as the earlier tests, so the append works through several pieces before the
    // failure hits.
    for (int i = 0; i < 30000; ++i)
        bytes += "w" + QByteArray::number(i) + '\r';
    QVERIFY(TestFiles::writeFile(m_file, changedOnDisk ? bytes + "elk\r" : bytes));
    // The text is the unchanged list even when the file on disk has gained "elk".
    QString text = QString::fromLatin1(bytes);
    const QString before = text;
    // The hook returns ENOSPC for the chosen step only and 0 for every other step, letting the
    // rest run normally.
    SafeFile::setFailure([step](SafeFile::Step at, const QString &) { return int(at) == step ? ENOSPC : 0; });
    QString reason;
    const WordListFile::Append result =
        WordListFile::appendWord(m_file, QStringLiteral("cat"), text, &reason);
    // Cleared before any check, because a failing `QCOMPARE` returns at once and would leave the
    // hook in place for later tests.
    SafeFile::setFailure(nullptr);
    QCOMPARE(int(result), int(WordListFile::Append::Failed));
    // The reason is the system's text for ENOSPC.
    QCOMPARE(reason, QStringLiteral("No space left on device"));
    QCOMPARE(TestFiles::readFile(m_file), changedOnDisk ? bytes + "elk\r" : bytes);
    QCOMPARE(text, before);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"full_dict"});
}

// Loading sorts the words ignoring case while keeping equal words in file order.
void TestWordListFile::storeLoadsSorted()
{
    QVERIFY(TestFiles::writeFile(m_file, "pear\rApple\r\rbanana\rapple\r"));
    WordListStore store;
    TextLines words;
    QVERIFY(store.load(m_file, words));
    // Letter case ignored, equal words in file order, the empty line first.
    QCOMPARE(words.toStringList(), (QStringList{"", "Apple", "apple", "banana", "pear"}));
    // A successful load marks the file as read, which a later save depends on.
    QVERIFY(store.readable());
    QStringList added;
    // Nothing has been added straight after loading.
    QVERIFY(store.additions(added));
    QCOMPARE(added, QStringList{});
}

void TestWordListFile::storeFindsAdditions_data()
{
    QTest::addColumn<QByteArray>("rewritten");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("a word appended") << QByteArray("apple\rpear\rkiwi\r") << QStringList{"kiwi"};
    QTest::newRow("a word removed") << QByteArray("apple\r") << QStringList{};
    // The same words in other letter case are not additions.
    QTest::newRow("same words in other case") << QByteArray("APPLE\rpear\r") << QStringList{};
}

void TestWordListFile::storeFindsAdditions()
{
    QFETCH(QByteArray, rewritten);
    QFETCH(QStringList, added);
    // This load sets the baseline, "pear" and "apple", that later additions are measured against.
    QVERIFY(TestFiles::writeFile(m_file, "pear\rapple\r"));
    WordListStore store;
    TextLines words;
    QVERIFY(store.load(m_file, words));
    // Written through `WordListFile` rather than the store, so the store sees the change as made
    // outside its own save.
    QVERIFY(WordListFile::writeText(m_file, QString::fromLatin1(rewritten), nullptr));
    QStringList found;
    QVERIFY(store.additions(found));
    QCOMPARE(found, added);
    // After a save of its own the store starts afresh.
    QVERIFY(store.save({"apple"}));
    QVERIFY(store.additions(found));
    QCOMPARE(found, QStringList{});
}

void TestWordListFile::storeNeverSavesUnreadFile()
{
    // A folder at the path makes the load fail.
    QVERIFY(QDir().mkpath(m_file));
    WordListStore store;
    TextLines words;
    QString reason;
    QVERIFY(!store.load(m_file, words, &reason));
    QCOMPARE(reason, QStringLiteral("Is a directory"));
    QVERIFY(!store.readable());
    // Because the load failed, the save is refused with its own reason and the folder is never
    // replaced.
    QVERIFY(!store.save({"apple"}, nullptr, &reason));
    QCOMPARE(reason, QStringLiteral("it could not be read"));
    QVERIFY(QFileInfo(m_file).isDir());
}

void TestWordListFile::failedSaveKeepsFile()
{
    QVERIFY(TestFiles::writeFile(m_file, "pear\r"));
    WordListStore store;
    TextLines words;
    QVERIFY(store.load(m_file, words));
    // A disk that is full when the words are written, whoever runs the test.
    SafeFile::setFailure(
        [](SafeFile::Step step, const QString &) { return step == SafeFile::Step::Write ? ENOSPC : 0; });
    QString reason;
    // A null pointer skips the second output of `save`.
    const bool saved = store.save({"apple", "pear"}, nullptr, &reason);
    SafeFile::setFailure(nullptr);
    QVERIFY(!saved);
    QCOMPARE(reason, QStringLiteral("No space left on device"));
    QCOMPARE(TestFiles::readFile(m_file), QByteArray("pear\r"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"full_dict"});
    // As with the read message, CR separates the two sentences.
    QCOMPARE(WordListFile::writeFailedMessage(m_file, reason), "The word list \"" + m_file +
                                                                   "\" could not be saved: " + reason +
                                                                   ".\rThe file keeps its previous words.");
}

void TestWordListFile::linkLeadingNowhereIsRefused_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QString>("reason");
    // With no loop, the link points at a path that does not exist.
    QTest::newRow("dangling link") << false << "No such file or directory";
    QTest::newRow("link loop") << true << "Too many levels of symbolic links";
}

// Refused like any file the save cannot write through; the link is not replaced by a plain file.
void TestWordListFile::linkLeadingNowhereIsRefused()
{
    QFETCH(bool, loop);
    QFETCH(QString, reason);
    const QString other = m_dir->filePath(QStringLiteral("elsewhere"));
    // Makes `full_dict` a symbolic link to `elsewhere`.
    QVERIFY(QFile::link(other, m_file));
    // The link back from `elsewhere` closes the loop.
    if (loop)
        QVERIFY(QFile::link(m_file, other));
    QString why;
    QVERIFY(!WordListFile::writeWords(m_file, {"apple"}, nullptr, &why));
    QCOMPARE(why, reason);
    // The link still points where it did, so the failed write has not turned it into a plain file.
    QCOMPARE(QFileInfo(m_file).symLinkTarget(), other);
    QCOMPARE(QFileInfo(other).isSymLink(), loop);
    // `elsewhere` is listed only in the loop case, where it is itself a link.
    const QStringList expected = loop ? QStringList{"elsewhere", "full_dict"} : QStringList{"full_dict"};
    QCOMPARE(
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        expected);
}

// Runs the tests under a `QCoreApplication`, with no GUI.
QTEST_GUILESS_MAIN(TestWordListFile)
#include "tst_word_list_file.moc"
