#include "TestFiles.h"

#include "dictionaries/WordListFile.h"
#include "dictionaries/WordListStore.h"
#include "framework/SafeFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Word-list files: the one reader and writer, and a list's file as the maintenance window keeps it.
class TestWordListFile : public QObject
{
    Q_OBJECT

private slots:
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
    void storeLoadsSorted();
    void storeFindsAdditions_data();
    void storeFindsAdditions();
    void storeNeverSavesUnreadFile();
    void failedSaveKeepsFile();
    void linkLeadingNowhereIsRefused_data();
    void linkLeadingNowhereIsRefused();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

void TestWordListFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("full_dict"));
}

void TestWordListFile::readWords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("words");
    const QStringList three{"apple", "bear", "cat"};
    QTest::newRow("CR") << QByteArray("apple\rbear\rcat\r") << three;
    QTest::newRow("LF") << QByteArray("apple\nbear\ncat\n") << three;
    QTest::newRow("CRLF") << QByteArray("apple\r\nbear\r\ncat\r\n") << three;
    QTest::newRow("mixed") << QByteArray("apple\r\nbear\ncat\r") << three;
    QTest::newRow("no final line end") << QByteArray("apple\rbear\rcat") << three;
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("empty line") << QByteArray("apple\r\rcat\r") << QStringList{"apple", "", "cat"};
    QTest::newRow("LF then CR is two line ends")
        << QByteArray("apple\n\rcat") << QStringList{"apple", "", "cat"};
    QTest::newRow("spaces and capitals kept")
        << QByteArray(" Apple \rBEAR\r") << QStringList{" Apple ", "BEAR"};
    QTest::newRow("MacRoman letters") << QByteArray("caf\x8e\r\x9f"
                                                    "ber\r")
                                      << QStringList{QString::fromUtf8("café"), QString::fromUtf8("über")};
}

void TestWordListFile::readWords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, words);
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

void TestWordListFile::unreadable()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(m_file));
    QStringList words{"kept"};
    QString why;
    QVERIFY(!WordListFile::readWords(m_file, words, &why));
    QCOMPARE(why, reason);
    QCOMPARE(words, QStringList{"kept"});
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
    QVERIFY(TestFiles::writeFile(m_file, "old\r"));
    QString written;
    QVERIFY(WordListFile::writeWords(m_file, words, &written));
    QCOMPARE(TestFiles::readFile(m_file), bytes);
    QCOMPARE(written, WordListFile::textOf(words));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"full_dict"});
}

void TestWordListFile::unencodableRefused()
{
    QVERIFY(TestFiles::writeFile(m_file, "old\r"));
    QString reason;
    QVERIFY(!WordListFile::writeWords(m_file, {"apple", QString::fromUtf8("snow☃man")}, nullptr, &reason));
    QCOMPARE(reason,
             QString::fromUtf8("the word 'snow☃man' holds a character that cannot be stored in a word list"));
    QCOMPARE(TestFiles::readFile(m_file), QByteArray("old\r"));
}

void TestWordListFile::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR ends") << QByteArray("apple\rBear\r caf\x8e \r");
    QTest::newRow("empty line") << QByteArray("\rapple\r");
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
    QTest::newRow("LF file keeps its lines")
        << QByteArray("act\n") << "cat" << int(WordListFile::Append::Added) << QByteArray("act\ncat\r");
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
    QCOMPARE(text, QString::fromLatin1(after));
}

void TestWordListFile::storeLoadsSorted()
{
    QVERIFY(TestFiles::writeFile(m_file, "pear\rApple\r\rbanana\rapple\r"));
    WordListStore store;
    TextLines words;
    QVERIFY(store.load(m_file, words));
    // Letter case ignored, equal words in file order, the empty line first.
    QCOMPARE(words.toStringList(), (QStringList{"", "Apple", "apple", "banana", "pear"}));
    QVERIFY(store.readable());
    QStringList added;
    QVERIFY(store.additions(added));
    QCOMPARE(added, QStringList{});
}

void TestWordListFile::storeFindsAdditions_data()
{
    QTest::addColumn<QByteArray>("rewritten");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("a word appended") << QByteArray("apple\rpear\rkiwi\r") << QStringList{"kiwi"};
    QTest::newRow("a word removed") << QByteArray("apple\r") << QStringList{};
    QTest::newRow("same words in other case") << QByteArray("APPLE\rpear\r") << QStringList{};
}

void TestWordListFile::storeFindsAdditions()
{
    QFETCH(QByteArray, rewritten);
    QFETCH(QStringList, added);
    QVERIFY(TestFiles::writeFile(m_file, "pear\rapple\r"));
    WordListStore store;
    TextLines words;
    QVERIFY(store.load(m_file, words));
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
    QVERIFY(QDir().mkpath(m_file));
    WordListStore store;
    TextLines words;
    QString reason;
    QVERIFY(!store.load(m_file, words, &reason));
    QCOMPARE(reason, QStringLiteral("Is a directory"));
    QVERIFY(!store.readable());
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
    const bool saved = store.save({"apple", "pear"}, nullptr, &reason);
    SafeFile::setFailure(nullptr);
    QVERIFY(!saved);
    QCOMPARE(reason, QStringLiteral("No space left on device"));
    QCOMPARE(TestFiles::readFile(m_file), QByteArray("pear\r"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"full_dict"});
    QCOMPARE(WordListFile::writeFailedMessage(m_file, reason), "The word list \"" + m_file +
                                                                   "\" could not be saved: " + reason +
                                                                   ".\rThe file keeps its previous words.");
}

void TestWordListFile::linkLeadingNowhereIsRefused_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QString>("reason");
    QTest::newRow("dangling link") << false << "No such file or directory";
    QTest::newRow("link loop") << true << "Too many levels of symbolic links";
}

// Refused like any file the save cannot write through; the link is not replaced by a plain file.
void TestWordListFile::linkLeadingNowhereIsRefused()
{
    QFETCH(bool, loop);
    QFETCH(QString, reason);
    const QString other = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QFile::link(other, m_file));
    if (loop)
        QVERIFY(QFile::link(m_file, other));
    QString why;
    QVERIFY(!WordListFile::writeWords(m_file, {"apple"}, nullptr, &why));
    QCOMPARE(why, reason);
    QCOMPARE(QFileInfo(m_file).symLinkTarget(), other);
    QCOMPARE(QFileInfo(other).isSymLink(), loop);
    const QStringList expected = loop ? QStringList{"elsewhere", "full_dict"} : QStringList{"full_dict"};
    QCOMPARE(
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        expected);
}

QTEST_GUILESS_MAIN(TestWordListFile)
#include "tst_word_list_file.moc"
