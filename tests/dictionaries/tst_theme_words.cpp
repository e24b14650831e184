/*
 * Tests the window-free logic of theme dictionaries against a fresh temporary folder per test:
 * making and deleting theme files, finding which theme words a main word list lacks, harvesting
 * words from dropped text, and deciding which dropped files count as text. Qt Test calls init
 * before every test function, so each one starts with a themes folder that holds only
 * pets_dict.thm containing "emu\r". Most tests are data-driven: a _data function adds named rows
 * and the matching test fetches them by column name. The mismatch tests reach one answer by
 * several routes, which must all agree: missing, check with and without a known ordered prefix,
 * and missingFromSorted on a sorted copy of the text.
 */
#include "TestFiles.h"

#include "dictionaries/DroppedText.h"
#include "dictionaries/MainWordSet.h"
#include "dictionaries/MismatchCheck.h"
#include "dictionaries/ThemeFolder.h"
#include "dictionaries/WordHarvest.h"
#include "dictionaries/WordOrder.h"
#include "framework/MacFileCodes.h"
#include "framework/MacRomanText.h"
#include "storage/FileType.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// The window-free side of themes: theme files made and deleted, theme words missing from the main
// dictionary, words harvested from dropped text, and which dropped files are text.
class TestThemeWords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void createTheme_data();
    void createTheme();
    void removeTheme_data();
    void removeTheme();
    void missing_data();
    void missing();
    void setFollowsText();
    void labelText_data();
    void labelText();
    void pieces_data();
    void pieces();
    void addTo_data();
    void addTo();
    void textFiles_data();
    void textFiles();
    void dropItems();
    void readFile();

private:
    // Rebuilt by init for every test; replacing it deletes the previous QTemporaryDir and its
    // contents, so no test sees another test's files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Absolute path of the themes folder inside m_dir, passed to ThemeFolder as the only folder
    // themes may live in.
    QString m_themes;
};

namespace {

// The plain-text file type as the program declares it.
FileType plainText()
{
    // Extensions are one semicolon-separated string; textFiles relies on .txt, .text and .cpp
    // being listed and .pdf not, and on the type code TEXT.
    return FileType{"text",
                    ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt",
                    "TEXT", "????"};
}

} // namespace

void TestThemeWords::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_themes = m_dir->path() + QStringLiteral("/themes");
    QVERIFY(QDir().mkpath(m_themes));
    // This existing theme gives createTheme a name to collide with (the PETS row) and removeTheme
    // a regular file to delete.
    QVERIFY(TestFiles::writeFile(m_themes + "/pets_dict.thm", "emu\r"));
}

void TestThemeWords::createTheme_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    using Outcome = ThemeFolder::Creation::Outcome;
    // The file name is the typed name with "_dict.thm" appended, letter case and spaces kept as
    // typed.
    QTest::newRow("lower case") << "xmas" << int(Outcome::Created) << "xmas_dict.thm"
                                << "";
    QTest::newRow("capitals kept in the file name")
        << "Film Stars" << int(Outcome::Created) << "Film Stars_dict.thm"
        << "";
    QTest::newRow("spaces only") << "   " << int(Outcome::Created) << "   _dict.thm"
                                 << "";
    // Each é takes two bytes in UTF-8, so 100 of them reach exactly 200 bytes and are accepted;
    // the 201-byte row adds one ASCII letter and is refused.
    QTest::newRow("200 bytes") << QString(100, QChar(0xe9)) << int(Outcome::Created)
                               << QString(100, QChar(0xe9)) + "_dict.thm"
                               << "";
    // An empty name is its own outcome: no message, no file, nothing shown to the user.
    QTest::newRow("empty: nothing, silently") << "" << int(Outcome::Empty) << ""
                                              << "";
    // The clash check ignores letter case, while the message quotes the name as typed.
    QTest::newRow("exists in other letter case")
        << "PETS" << int(Outcome::Refused) << ""
        << "A theme dictionary with the name 'PETS' already exists. Please choose another name";
    // Unlike the other refusals, this message does not quote the name.
    QTest::newRow("underline") << "old_pets" << int(Outcome::Refused) << ""
                               << "Sorry, but you may not include the underline character in the name";
    QTest::newRow("slash") << "a/b" << int(Outcome::Refused) << ""
                           << "Sorry, but the name 'a/b' cannot be used for a theme dictionary: it holds the "
                              "character '/'";
    // A climb to the parent folder is caught by its '/', so it gets the same message as any slash.
    QTest::newRow("parent folder") << "../x" << int(Outcome::Refused) << ""
                                   << "Sorry, but the name '../x' cannot be used for a theme dictionary: it "
                                      "holds the character '/'";
    QTest::newRow("backslash")
        << "a\\b" << int(Outcome::Refused) << ""
        << "Sorry, but the name 'a\\b' cannot be used for a theme dictionary: it holds "
           "the character '\\'";
    QTest::newRow("colon") << "a:b" << int(Outcome::Refused) << ""
                           << "Sorry, but the name 'a:b' cannot be used for a theme dictionary: it holds the "
                              "character ':'";
    // The tab is reported as a control character and the message quotes the raw name, tab
    // included.
    QTest::newRow("control character")
        << "a\tb" << int(Outcome::Refused) << ""
        << "Sorry, but the name 'a\tb' cannot be used for a theme dictionary: it "
           "holds a control character";
    QTest::newRow("leading dot") << ".pets" << int(Outcome::Refused) << ""
                                 << "Sorry, but the name '.pets' cannot be used for a theme dictionary: it "
                                    "begins with '.'";
    const QString tooLong = QString(100, QChar(0xe9)) + "a";
    QTest::newRow("201 bytes") << tooLong << int(Outcome::Refused) << ""
                               << "Sorry, but the name '" + tooLong +
                                      "' cannot be used for a theme dictionary: it is longer than 200 bytes";
}

void TestThemeWords::createTheme()
{
    QFETCH(QString, name);
    QFETCH(int, outcome);
    QFETCH(QString, file);
    QFETCH(QString, message);
    const ThemeFolder::Creation made = ThemeFolder::create(m_themes, name);
    QCOMPARE(int(made.outcome), outcome);
    QCOMPARE(made.message, message);
    // Expected listing: the pre-existing theme plus the created file when the row names one; a
    // refused or empty name must leave the folder unchanged.
    QStringList files{"pets_dict.thm"};
    if (!file.isEmpty()) {
        QCOMPARE(made.path, m_themes + '/' + file);
        QCOMPARE(TestFiles::readFile(made.path), QByteArray());
        files.append(file);
    }
    files.sort();
    // Hidden entries are listed too, so a file written for the refused ".pets" would show up here.
    QStringList present = QDir(m_themes).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    present.sort();
    QCOMPARE(present, files);
    // No row may touch the existing theme, not even the case-insensitive clash with PETS.
    QCOMPARE(TestFiles::readFile(m_themes + "/pets_dict.thm"), QByteArray("emu\r"));
}

void TestThemeWords::removeTheme_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("reason");
    QTest::newRow("regular file") << "file" << true << "";
    QTest::newRow("folder") << "folder" << false << "it is not a regular file";
    QTest::newRow("link") << "link" << false << "it is not a regular file";
    QTest::newRow("outside the themes folder") << "outside" << false << "it is not in the themes folder";
    QTest::newRow("no theme") << "none" << false << "no theme is chosen";
}

void TestThemeWords::removeTheme()
{
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QFETCH(QString, reason);
    // A theme-named file outside the themes folder; every row checks it survives, including the
    // link row, whose link points at it.
    const QString outside = m_dir->path() + "/outside_dict.thm";
    QVERIFY(TestFiles::writeFile(outside, "owl\r"));
    QString target;
    if (kind == "file")
        target = m_themes + "/pets_dict.thm";
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(target = m_themes + "/birds_dict.thm"));
    else if (kind == "link")
        QVERIFY(QFile::link(outside, target = m_themes + "/link_dict.thm"));
    else if (kind == "outside")
        target = outside;
    // Filled with the refusal reason; stays empty when the theme is removed.
    QString why;
    QCOMPARE(ThemeFolder::remove(m_themes, target, &why), removed);
    QCOMPARE(why, reason);
    // pets_dict.thm disappears only in the row that targets it.
    QCOMPARE(QFileInfo::exists(m_themes + "/pets_dict.thm"), kind != "file");
    QVERIFY(QFileInfo::exists(outside));
    // exists() follows a link to its target, so isSymLink is also checked to confirm the link
    // itself was left in place.
    if (kind == "folder" || kind == "link")
        QVERIFY(QFileInfo(target).exists() || QFileInfo(target).isSymLink());
}

void TestThemeWords::missing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<bool>>("missing");
    // Includes pattern characters, a prefix of another word and the empty word, to show only whole
    // lines match literally. In the CR row: cat is missing though cats and scat are lines, Dog is
    // found as dog, and the empty word is missing because no line is empty.
    const QStringList words{"cat", "Dog", "c.t", "a(b", "*", "cats", "emu", ""};
    QTest::newRow("CR") << "cats\rdog\rscat\ra(b\r" << words
                        << QList<bool>{true, false, true, false, true, false, true, true};
    QTest::newRow("LF, no final line end")
        << "cats\ndog\nscat\na(b" << words << QList<bool>{true, false, true, false, true, false, true, true};
    QTest::newRow("CRLF") << "CATS\r\nDOG\r\nscat\r\na(b\r\n"
                          << words << QList<bool>{true, false, true, false, true, false, true, true};
    // Lines are c.t, *, cat and an empty one, since "cat\r\r" ends with a blank line; so the empty
    // word is found here.
    QTest::newRow("mixed, pattern characters literal")
        << "c.t\n*\r\ncat\r\r" << words << QList<bool>{false, true, false, true, false, true, true, false};
    // With no lines at all even the empty word counts as missing.
    QTest::newRow("empty text: every word missing")
        << "" << words << QList<bool>{true, true, true, true, true, true, true, true};
    // Case is folded beyond ASCII (CAFÉ finds café), but accents still matter: cafe is missing.
    QTest::newRow("letters beyond ASCII, case ignored")
        << QString::fromUtf8("Über\rcafé\r")
        << QStringList{QString::fromUtf8("über"), QString::fromUtf8("CAFÉ"), "cafe"}
        << QList<bool>{false, false, true};
    // appl is missing: a prefix of apple is not a match.
    QTest::newRow("duplicates and case variants")
        << QString::fromUtf8("apple\rApple\rAPPLE\rbanana\r\u00e0la\r\u00c0LA\r")
        << QStringList{"APPLE", "apples", "Banana", "appl", QString::fromUtf8("\u00e0LA"), "zebra"}
        << QList<bool>{false, true, false, true, false, true};
    // The first four lines are in order and emu, cat follow out of order; both are still found, so
    // lines behind the ordered start must be searched too.
    QTest::newRow("in order, lines appended behind")
        << "a(b\rcats\rdog\rscat\remu\rcat\n"
        << words << QList<bool>{false, false, true, false, true, false, false, true};
    // The final EMU has no line end yet is found, ignoring case; CAT\r\n counts as the line CAT.
    QTest::newRow("in order, CR LF and a last line without its end behind")
        << "cats\rdog\rCAT\r\nEMU" << words
        << QList<bool>{false, false, true, true, true, false, false, true};
    // The trailing empty line behind the ordered start makes the empty word found and leaves cat
    // missing.
    QTest::newRow("in order, an empty line behind")
        << "cats\rdog\r\r" << words << QList<bool>{true, false, true, true, true, false, true, false};
    // b is followed by 300 lines a000 to a299 that sort before it, a long unordered tail; A150
    // from its middle and a299 at its very end are found, a300 is not.
    QString many = QStringLiteral("b\r");
    for (int i = 0; i < 300; ++i)
        many += QStringLiteral("a%1\r").arg(i, 3, 10, QLatin1Char('0'));
    QTest::newRow("more lines behind than are looked at one by one")
        << many << QStringList{"A150", "b", "a300", "a299"} << QList<bool>{false, false, true, false};
}

void TestThemeWords::missing()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(QList<bool>, missing);
    // missing and check must give the same answer for every word, in the order of words.
    const std::vector<bool> found = MismatchCheck::missing(words, text);
    QCOMPARE(QList<bool>(found.begin(), found.end()), missing);
    const std::vector<bool> checked = MismatchCheck::check(words, text);
    QCOMPARE(QList<bool>(checked.begin(), checked.end()), missing);
    // The same with the beginning in order given, as the sort of the rows found it, or as none.
    qsizetype ordered = -1;
    (void)WordOrder::sortedLines(text, nullptr, &ordered);
    // The prefix length reported by sortedLines is tried, and also 0.
    for (const qsizetype known : {ordered, qsizetype(0)}) {
        const std::vector<bool> given = MismatchCheck::check(words, text, known);
        QCOMPARE(QList<bool>(given.begin(), given.end()), missing);
    }
    // The same lines in the lists' order, searched without a set.
    QStringList lines = MacRomanText::splitLines(text);
    WordOrder::sort(lines);
    // An empty list gives an empty string rather than a lone CR, so the empty-text row stays
    // without any line.
    const QString sorted = lines.isEmpty() ? QString() : lines.join(QLatin1Char('\r')) + QLatin1Char('\r');
    const std::vector<bool> searched = MismatchCheck::missingFromSorted(words, sorted);
    QCOMPARE(QList<bool>(searched.begin(), searched.end()), missing);
}

void TestThemeWords::setFollowsText()
{
    QString text = QStringLiteral("cat\rdog\r");
    const std::shared_ptr<const MainWordSet> first = MainWordSet::of(text);
    // Asking twice for an unchanged text returns the very same set object, compared by pointer.
    QCOMPARE(MainWordSet::of(text), first);
    QVERIFY(!first->contains(u"emu"));
    // A text changed in place is a new text: the set is built again.
    text += QStringLiteral("emu\r");
    QVERIFY(MainWordSet::of(text)->contains(u"emu"));
    // missing looks at the text as it is now, so it sees the appended emu.
    QCOMPARE(MismatchCheck::missing({"emu"}, text), std::vector<bool>{false});
    // An equal text in another buffer gets a set of its own, with the same answers.
    const QString copy = QString(text.constData(), text.size());
    // The lookup ignores case: EMU finds emu.
    QVERIFY(MainWordSet::of(copy)->contains(u"EMU"));
}

void TestThemeWords::labelText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // A count of 0 is written as "no" instead of a number.
    QTest::newRow("0") << 0
                       << "There are no words in the theme dictionary that are not in the main dictionary";
    // For 1 the caller's plural wording is turned singular: "There are" becomes "There is" and
    // "words" becomes "word".
    QTest::newRow("1") << 1 << "There is 1 word in the theme dictionary that is not in the main dictionary";
    QTest::newRow("2") << 2
                       << "There are 2 words in the theme dictionary that are not in the main dictionary";
    QTest::newRow("125") << 125
                         << "There are 125 words in the theme dictionary that are not in the main dictionary";
}

void TestThemeWords::labelText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(MismatchCheck::labelText(count, "There are",
                                      "words in the theme dictionary that are not in the main dictionary"),
             text);
}

void TestThemeWords::pieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    // Text splits at spaces, words come back lower case, trailing marks are dropped, and words
    // under three letters (Is, a) are left out.
    QTest::newRow("punctuation, capitals, short words")
        << "Hello, world! Is this a test? Yes." << QStringList{"hello", "world", "this", "test", "yes"};
    // A piece is cut at its first . , ! or ?, and the rest of it is lost: one.two gives only one.
    QTest::newRow("cut at the first mark")
        << "one.two three,four five!six seven?eight" << QStringList{"one", "three", "five", "seven"};
    // e.g. and U.S.A. are cut to e and u, too short; etc. keeps three letters.
    QTest::newRow("abbreviations too short") << "e.g. U.S.A. etc." << QStringList{"etc"};
    // An apostrophe, hyphen, digit, bracket or non-ASCII letter rejects the whole piece rather
    // than being cut off.
    QTest::newRow("other characters reject the piece")
        << QString::fromUtf8("don't co-op route66 café 1984 ok(ay) fine") << QStringList{"fine"};
    QTest::newRow("line ends as spaces")
        << "cat\rdog\nemu\r\nowl  yak" << QStringList{"cat", "dog", "emu", "owl", "yak"};
    // A tab inside a piece is not a separator, so "cat\tdog" is one piece and is rejected.
    QTest::newRow("tabs do not separate") << "cat\tdog eel" << QStringList{"eel"};
    // Tabs and form feeds around a piece are trimmed before it is judged.
    QTest::newRow("blanks trimmed") << "\tcat\t \fdog" << QStringList{"cat", "dog"};
    // Repeats are all kept here; dropping them is left to addTo.
    QTest::newRow("repeats kept") << "Cat cat CAT." << QStringList{"cat", "cat", "cat"};
    // é, ï and the no-break space after ok each reject their piece; the no-break space is not
    // trimmed like a blank.
    QTest::newRow("bytes of a file beyond ASCII")
        << QString::fromLatin1("caf\xe9 na\xefve ok\xa0 zoo") << QStringList{"zoo"};
}

void TestThemeWords::pieces()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(WordHarvest::pieces(text), words);
}

void TestThemeWords::addTo_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("added");
    QTest::addColumn<QStringList>("after");
    // New words go into the list in sorted order; the count returned is 5.
    QTest::newRow("into an empty list") << QStringList{} << "Hello, world! Is this a test? Yes." << 5
                                        << QStringList{"hello", "test", "this", "world", "yes"};
    // apple and ZEBRA are already present in another case and are not added; banana is added once,
    // so 2 are added and Apple keeps its capital.
    QTest::newRow("present in other case, repeats once")
        << QStringList{"Apple", "zebra"} << "apple Banana banana cherry. ZEBRA" << 2
        << QStringList{"Apple", "banana", "cherry", "zebra"};
    QTest::newRow("nothing acceptable") << QStringList{"emu"} << "a an 42 x-ray" << 0 << QStringList{"emu"};
    // The whole list comes back sorted with case ignored, so dog lands between ant and Emu.
    QTest::newRow("unsorted rows come back sorted")
        << QStringList{"yak", "ant", "Emu"} << "dog" << 1 << QStringList{"ant", "dog", "Emu", "yak"};
    // An empty row stays at the top after sorting.
    QTest::newRow("empty row kept first")
        << QStringList{"", "emu"} << "ant" << 1 << QStringList{"", "ant", "emu"};
}

void TestThemeWords::addTo()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, text);
    QFETCH(int, added);
    QFETCH(QStringList, after);
    QCOMPARE(WordHarvest::addTo(rows, text), added);
    QCOMPARE(rows, after);
    // The message is the count followed by the same fixed wording for every row, 0 included.
    QCOMPARE(WordHarvest::addedMessage(added), QString::number(added) + " words were added to the list");
}

void TestThemeWords::textFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typeCode");
    QTest::addColumn<bool>("text");
    QTest::newRow(".txt") << "notes.txt"
                          << "" << true;
    // Extensions match regardless of letter case.
    QTest::newRow(".TXT") << "NOTES.TXT"
                          << "" << true;
    QTest::newRow(".text") << "a.text"
                           << "" << true;
    QTest::newRow(".cpp") << "main.cpp"
                          << "" << true;
    QTest::newRow(".pdf") << "paper.pdf"
                          << "" << false;
    QTest::newRow("no extension") << "README"
                                  << "" << false;
    // A name that is only a dot and letters is a hidden name with no extension, so it is not text.
    QTest::newRow("the extension alone is a hidden name") << ".txt"
                                                          << "" << false;
    // The type code alone can make a file without an extension count as text.
    QTest::newRow("type code TEXT") << "README"
                                    << "TEXT" << true;
    QTest::newRow("type code of a picture") << "README"
                                            << "PNGf" << false;
}

void TestThemeWords::textFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, typeCode);
    QFETCH(bool, text);
    const QString path = m_dir->path() + '/' + name;
    // Every row writes the same contents, so only the name and the type code decide the answer.
    QVERIFY(TestFiles::writeFile(path, "cat\r"));
    // Where a type code cannot be stored, the row cannot be tested and is skipped.
    if (!typeCode.isEmpty() && !MacFileCodes::set(path, typeCode, "????"))
        QSKIP("this file system keeps no type codes");
    QCOMPARE(DroppedText::isOfType(path, plainText()), text);
}

void TestThemeWords::dropItems()
{
    QMimeData files;
    // A local file, a web address and another local file; only the local files become items, so 2
    // are expected.
    files.setUrls({QUrl::fromLocalFile("/tmp/a.txt"), QUrl("https://example.org/b.txt"),
                   QUrl::fromLocalFile("/tmp/c.pdf")});
    // The text a file manager adds names the same files: it is not harvested.
    files.setText("/tmp/a.txt");
    const QList<DroppedText::Item> fileItems = DroppedText::items(files);
    QCOMPARE(fileItems.size(), 2);
    QCOMPARE(fileItems.at(0).value, QStringLiteral("/tmp/a.txt"));
    QCOMPARE(fileItems.at(1).value, QStringLiteral("/tmp/c.pdf"));
    QVERIFY(fileItems.at(0).kind == DroppedText::Item::Kind::File);
    // One text file among the dropped files is enough for the drop to be accepted, even with a PDF
    // beside it.
    QVERIFY(DroppedText::accepts(files, plainText()));

    QMimeData picture;
    picture.setUrls({QUrl::fromLocalFile("/tmp/c.pdf")});
    // A drop made only of non-text files is refused.
    QVERIFY(!DroppedText::accepts(picture, plainText()));

    QMimeData text;
    text.setText("Hello world");
    // With no URLs, the plain text becomes a single Text item holding it unchanged.
    const QList<DroppedText::Item> textItems = DroppedText::items(text);
    QCOMPARE(textItems.size(), 1);
    QVERIFY(textItems.first().kind == DroppedText::Item::Kind::Text);
    QCOMPARE(textItems.first().value, QStringLiteral("Hello world"));
    QVERIFY(DroppedText::accepts(text, plainText()));

    // A drop carrying nothing is refused.
    QVERIFY(!DroppedText::accepts(QMimeData(), plainText()));
}

void TestThemeWords::readFile()
{
    const QString plain = m_dir->path() + "/words.txt";
    // The byte 0xE9 lets the test show how bytes beyond ASCII are turned into characters.
    QVERIFY(TestFiles::writeFile(plain, "caf\xe9 zoo\r"));
    QString text;
    QString reason;
    QVERIFY(DroppedText::readFile(plain, text, &reason));
    // The text read equals the file's bytes taken as Latin-1, its CR line end kept.
    QCOMPARE(text, QString::fromLatin1("caf\xe9 zoo\r"));

    const QString folder = m_dir->path() + "/folder.txt";
    QVERIFY(QDir().mkpath(folder));
    // A folder named like a text file fails with the system's own reason.
    QVERIFY(!DroppedText::readFile(folder, text, &reason));
    QCOMPARE(reason, QStringLiteral("Is a directory"));
    // The message quotes the path, appends the reason and a full stop, then a CR and a second
    // sentence.
    QCOMPARE(DroppedText::readFailedMessage(folder, reason),
             "The file \"" + folder + "\" could not be read: Is a directory.\rNo words were taken from it.");

    // One byte over the limit (a sparse file, so nothing is written).
    const QString large = m_dir->path() + "/large.txt";
    QFile file(large);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Resizing an empty file extends it without writing data; the size is exactly one byte past
    // fileLimit.
    QVERIFY(file.resize(DroppedText::fileLimit + 1));
    file.close();
    QVERIFY(!DroppedText::readFile(large, text, &reason));
    // A file over the limit is refused with a short reason of its own rather than being read.
    QCOMPARE(reason, QStringLiteral("too large"));
    // A path that does not exist gives the reason "not found".
    QVERIFY(!DroppedText::readFile(m_dir->path() + "/gone.txt", text, &reason));
    QCOMPARE(reason, QStringLiteral("not found"));
}

// Runs the tests with a core application only, since nothing here needs a window.
QTEST_GUILESS_MAIN(TestThemeWords)
#include "tst_theme_words.moc"
