// What the document commands do with files that are not what they seem: devices, pipes, folders and
// oversized files at a document's name, documents behind links or with narrow permissions, and
// documents whose save would give a file that Open refuses.
#include "GridPicture.h"
#include "HostileFiles.h"
#include "MainWindowFixture.h"
#include "PlistFiles.h"
#include "ReadOnlyFolder.h"
#include "TestFiles.h"
#include "framework/BoundedFile.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "shell/App.h"
#include "shell/RecentDocuments.h"
#include "storage/CrosswordDocument.h"
#include "storage/PlistLimits.h"
#include "storage/XMLPreferences.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <sys/stat.h>

Q_DECLARE_METATYPE(HostileFiles::Kind)

namespace {

// Keeps only the prompts of kind "message", in the order they were shown. File dialogs and
// cautions are left out, so a test can compare the error texts alone even when the command also
// showed an open or save dialog.
QStringList plainMessages(const ScriptedPrompts &prompts)
{
    QStringList messages;
    for (const auto &shown : prompts.shown)
        if (shown.kind == QLatin1String("message"))
            messages.append(shown.message);
    return messages;
}

// A 7 x 7 document without words whose direction rows mark every cell as the start of two words.
QByteArray staleDirectionsDocument()
{
    // The document states zero words while every direction row claims starts. saveAndReopen
    // expects the words after the round trip to be only the empty entry at index 0, so the stale
    // rows must not turn into words.
    QByteArray entries = "<key>size</key><integer>7</integer><key>number_of_words</key><integer>0</integer>";
    for (int i = 1; i <= 7; ++i)
        entries += QStringLiteral("<key>filled_row%1</key><string>0000000</string>"
                                  "<key>direction_row%1</key><string>3333333</string>")
                       .arg(i)
                       .toUtf8();
    // The trailing newline ends the file after the one-line property list.
    return PlistFiles::oneLine(entries) + '\n';
}

// Reads the file's mode through TestFiles::modeOf and gives 0 when none can be read. That way a
// vanished file compares unequal to every mode these tests set: 0600, 0640, 0666 and 0444.
mode_t modeOf(const QString &path)
{
    return mode_t(TestFiles::modeOf(path).value_or(0));
}

} // namespace

// Each test gets a new temporary folder from init, so names such as document.tvd never collide
// between cases. Tests drive the commands by queueing dialog paths and answers in m_prompts, then
// read back from it what was shown.
class tst_DocumentFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void openSaysWhyItRefuses_data();
    void openSaysWhyItRefuses();
    void saveAndReopen_data();
    void saveAndReopen();
    void saveNeverWritesWhatOpenRefuses();
    void saveWritesThroughALink();
    void saveRefusesALinkLeadingNowhere_data();
    void saveRefusesALinkLeadingNowhere();
    void saveKeepsPermissions_data();
    void saveKeepsPermissions();
    void saveLeavesAReadOnlyDocument();
    void swapFilesLeavesItsResult_data();
    void swapFilesLeavesItsResult();

private:
    // Joins a name onto the current case's temporary folder. It needs init to have run, because
    // m_dir is empty before that.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Opens the file through the Open command; true when it became the crossword.
    bool openThroughTheCommand(const QString &file);

    // Replaced in each init; the QTemporaryDir it held is destroyed with its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Returned by MainWindowFixture::startCase; holds the queued paths and answers and the list of
    // prompts shown.
    ScriptedPrompts *m_prompts = nullptr;
};

// The application is started once for the whole class and stopped in cleanupTestCase; init only
// begins a new case inside it.
void tst_DocumentFiles::initTestCase()
{
    QVERIFY(MainWindowFixture::startApp());
}

void tst_DocumentFiles::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::stopApp());
}

// A fresh folder per case keeps files, links and modes from one test out of the next. The QVERIFY
// stops the case before any test uses a null m_prompts.
void tst_DocumentFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = MainWindowFixture::startCase(15);
    QVERIFY(m_prompts);
}

// Pairs with the startCase call in init by handing Prompts::install a null pointer once the case
// is over.
void tst_DocumentFiles::cleanup()
{
    Prompts::install(nullptr);
}

// The path is queued first, because doOpen reads it as the Open dialog's answer. doOpen's own
// result is not enough: tst_Documents::openUnreadable shows it returns true after a refused file.
// So success also requires that opened_file now names this file.
bool tst_DocumentFiles::openThroughTheCommand(const QString &file)
{
    m_prompts->paths.enqueue(file);
    return app()->doOpen() && Globals::opened_file == file;
}

// reason is the text that follows "file: " in the refusal message. HostileFiles::addRefusalRows
// adds further rows and is given the reason for its limit row. The test body builds a file for the
// kinds fifo, zero, urandom, folder, oversized, dangling and loop.
void tst_DocumentFiles::openSaysWhyItRefuses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    HostileFiles::addRefusalRows("beyond the document limit");
    QTest::newRow("no property list") << "text"
                                      << "not a crossword";
    QTest::newRow("grid side refused") << "size 8"
                                       << "not a crossword";
    // The clue written is PlistLimits::textCharacters + 1 characters long, so the number in this
    // reason has to match that constant.
    QTest::newRow("a clue longer than a document holds") << "long clue"
                                                         << "holds a text of more than 1048576 characters";
}

void tst_DocumentFiles::openSaysWhyItRefuses()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Every kind is put at the same name, so the message prefix is the same and only the reason
    // differs.
    const QString file = path("document.tvd");
    using HostileFiles::Kind;
    // The dangling link points at nowhere.tvd, which is never created. The loop link is made to
    // point at its own name, so following it never reaches a file.
    if (kind == QLatin1String("fifo"))
        QVERIFY(HostileFiles::make(Kind::Fifo, file));
    else if (kind == QLatin1String("zero"))
        QVERIFY(HostileFiles::make(Kind::DevZero, file));
    else if (kind == QLatin1String("urandom"))
        QVERIFY(HostileFiles::make(Kind::DevUrandom, file));
    else if (kind == QLatin1String("folder"))
        QVERIFY(HostileFiles::make(Kind::Folder, file));
    else if (kind == QLatin1String("oversized"))
        QVERIFY(HostileFiles::make(Kind::Oversized, file, BoundedFile::documentLimit));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(path("nowhere.tvd"), file));
    else if (kind == QLatin1String("loop"))
        QVERIFY(QFile::link(file, file));
    else if (kind == QLatin1String("text"))
        QVERIFY(TestFiles::writeFile(file, "size = 15\n"));
    else if (kind == QLatin1String("size 8"))
        QVERIFY(TestFiles::writeFile(file, "<plist version=\"1.0\"><dict><key>size</key><integer>8</integer>"
                                           "</dict></plist>"));
    else if (kind == QLatin1String("long clue"))
        QVERIFY(TestFiles::writeFile(
            file,
            PlistFiles::oneLine("<key>number_of_words</key><integer>1</integer><key>clue_1</key><string>" +
                                QByteArray(PlistLimits::textCharacters + 1, 'x') + "</string>")));

    // A crossword is loaded before the refused open so that its words can be checked afterwards.
    // Clearing shown discards the prompts of the fill, leaving only what Open shows.
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    const QStringList words = Globals::the_words;
    m_prompts->shown.clear();
    QVERIFY(!openThroughTheCommand(file));
    // The message first, then the file and the reason on a line of their own.
    const QString loadMessage =
        QStringLiteral("Did not load the file\r") + file + QStringLiteral(": ") + reason;
    // Exactly one plain message. The "\r" splits the headline from the line with the file and the
    // reason.
    QCOMPARE(plainMessages(*m_prompts), QStringList{loadMessage});
    QCOMPARE(Globals::the_words, words);
    // The filled crossword has no file, so a title other than Untitled would mean the refused file
    // was taken as the document.
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("Untitled"));

    // From the desktop: the same reason, then the desktop's own message naming the file.
    m_prompts->shown.clear();
    // The same refused file is now passed as a desktop open request, without clearing the earlier
    // messages' effect on the crossword.
    app()->Event_OpenDocument(file);
    QCOMPARE(plainMessages(*m_prompts),
             (QStringList{loadMessage, QStringLiteral("Did not open file\r") + file}));
}

void tst_DocumentFiles::saveAndReopen_data()
{
    // A row with an empty picture writes staleDirectionsDocument instead of a grid from
    // GridPicture.
    QTest::addColumn<QStringList>("picture"); // empty for the document with stale directions
    QTest::newRow("central cross") << GridPicture::centralCross();
    QTest::newRow("lattice") << GridPicture::lattice();
    QTest::newRow("three-letter corners") << GridPicture::threeLetterCorners();
    QTest::newRow("four and seven across") << GridPicture::fourAndSevenAcross();
    QTest::newRow("lower half filled") << GridPicture::lowerHalfFilled();
    QTest::newRow("dog in the corner") << GridPicture::dogInTheCorner();
    QTest::newRow("empty 7 x 7") << GridPicture::uniform(7, '.');
    QTest::newRow("all blocks 9 x 9") << GridPicture::uniform(9, '#');
    // The largest grid among the rows, with no blocks at all.
    QTest::newRow("empty 33 x 33") << GridPicture::uniform(33, '.');
    QTest::newRow("no words, stale start directions") << QStringList();
}

// The fixture is opened through the command, and its size, blocks and words are recorded. Then it
// is marked changed and saved over itself. A new crossword clears memory before the file is read
// back, so the comparisons check what the save wrote, not what stayed loaded.
void tst_DocumentFiles::saveAndReopen()
{
    QFETCH(QStringList, picture);
    const QString file = path("fixture.tvd");
    if (picture.isEmpty())
        QVERIFY(TestFiles::writeFile(file, staleDirectionsDocument()));
    else
        QVERIFY(MainWindowFixture::writeDocument(picture, file));

    QVERIFY(openThroughTheCommand(file));
    const QStringList blocks = GridPicture::blocks();
    const int size = Globals::CW_Size;
    const QStringList words = Globals::the_words;
    // set_gumdrop(1) marks the crossword changed, as tst_Documents::modifiedMark shows, so do_save
    // has unsaved work to write.
    app()->set_gumdrop(1);
    QVERIFY(app()->do_save());
    QVERIFY(plainMessages(*m_prompts).isEmpty());

    MainWindowFixture::newCrossword();
    QVERIFY(openThroughTheCommand(file));
    QVERIFY(plainMessages(*m_prompts).isEmpty());
    QCOMPARE(Globals::CW_Size, size);
    QCOMPARE(GridPicture::blocks(), blocks);
    // For the stale document the reopened words are only the empty entry, whatever the recorded
    // words were.
    if (picture.isEmpty())
        QCOMPARE(Globals::the_words, QStringList{QString()});
    else
        QCOMPARE(Globals::the_words, words);
}

// A crossword is made invalid in memory, then saved over a good file. The save must fail, leave
// the file byte for byte as it was, keep the unsaved mark, and leave no other file beside it.
void tst_DocumentFiles::saveNeverWritesWhatOpenRefuses()
{
    const QString file = path("kept.tvd");
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::lowerHalfFilled(), file));
    QVERIFY(openThroughTheCommand(file));
    const std::optional<QByteArray> before = TestFiles::readFile(file);
    QVERIFY(before);
    // Start directions on every cell would give twice as many words as a 7 x 7 grid can hold.
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 7; ++j)
            Globals::direction(i, j) = 3;
    app()->set_gumdrop(1);
    QVERIFY(!app()->do_save());
    QCOMPARE(plainMessages(*m_prompts),
             QStringList{"Failed to save\r" + file +
                         ": it would not open again: 98 words, more than the 28 a 7 x 7 grid can have"});
    QCOMPARE(TestFiles::readFile(file), before);
    QVERIFY(Globals::app_needs_saved);
    QVERIFY(main_window()->isWindowModified());
    // QDir::Hidden is included so that a leftover temporary file would be listed as well.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.tvd"});
}

// The document is opened by a link name while the real file lives in a subfolder. After the edit
// and save, the link must still point at the target, the new clue must be in the target, and the
// subfolder must hold only the document.
void tst_DocumentFiles::saveWritesThroughALink()
{
    const QString target = path("real/puzzle.tvd");
    QVERIFY(QDir().mkpath(path("real")));
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::lowerHalfFilled(), target));
    const QString link = path("puzzle link.tvd");
    QVERIFY(QFile::link(target, link));
    QVERIFY(openThroughTheCommand(link));
    Globals::the_clues[1] = QStringLiteral("through the link");
    app()->set_gumdrop(1);
    QVERIFY(app()->do_save());
    // symLinkTarget still naming the target shows the save did not replace the link with a plain
    // file.
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QVERIFY(TestFiles::fileContains(target, "<string>through the link</string>"));
    QCOMPARE(QDir(path("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"puzzle.tvd"});
}

void tst_DocumentFiles::saveRefusesALinkLeadingNowhere_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QString>("reason");
    // The reasons are the system's error texts for ENOENT and ELOOP.
    QTest::newRow("dangling link") << false << "No such file or directory";
    QTest::newRow("link loop") << true << "Too many levels of symbolic links";
}

// The link stays a link, as it does when it leads to a file; the message names the file and why.
void tst_DocumentFiles::saveRefusesALinkLeadingNowhere()
{
    QFETCH(bool, loop);
    QFETCH(QString, reason);
    const QString target = path("real.tvd");
    const QString link = path("puzzle link.tvd");
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::lowerHalfFilled(), target));
    QVERIFY(QFile::link(target, link));
    QVERIFY(openThroughTheCommand(link));
    // The target is removed after the open, so the document's name is a link that leads nowhere at
    // save time.
    QVERIFY(QFile::remove(target));
    // For the loop row, the target becomes a link back to the link, closing a two-link cycle.
    if (loop)
        QVERIFY(QFile::link(link, target));
    app()->set_gumdrop(1);
    QVERIFY(!app()->do_save());
    QCOMPARE(plainMessages(*m_prompts), QStringList{"Failed to save\r" + link + ": " + reason});
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    // The target is a link only in the loop row; in the dangling row it does not exist at all.
    QCOMPARE(QFileInfo(target).isSymLink(), loop);
    QVERIFY(Globals::app_needs_saved);
    QStringList expected{"puzzle link.tvd"};
    if (loop)
        expected.append("real.tvd");
    // This filter lists entries of every kind, so a temporary file or a replaced link left by the
    // failed save would show up here.
    QCOMPARE(
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        expected);
}

void tst_DocumentFiles::saveKeepsPermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("owner only") << 0600;
    QTest::newRow("group reads") << 0640;
    QTest::newRow("everyone writes") << 0666;
}

// The mode is set before opening. tst_Documents::saveWritesIntoItsFile shows a save puts in a new
// file (a new inode), so the mode read afterwards is the new file's: the save has to carry the old
// mode over.
void tst_DocumentFiles::saveKeepsPermissions()
{
    QFETCH(int, mode);
    const QString file = path("private.tvd");
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::lowerHalfFilled(), file));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
    QVERIFY(openThroughTheCommand(file));
    app()->set_gumdrop(1);
    QVERIFY(app()->do_save());
    QCOMPARE(int(modeOf(file)), mode);
}

// A file with mode 0444 cannot be opened for writing by its owner here. The save must fail with
// the permission text, leave the content and mode unchanged, and leave no other file in the
// folder.
void tst_DocumentFiles::saveLeavesAReadOnlyDocument()
{
    const QString file = path("read-only.tvd");
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::lowerHalfFilled(), file));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    const std::optional<QByteArray> before = TestFiles::readFile(file);
    QVERIFY(openThroughTheCommand(file));
    Globals::the_clues[1] = QStringLiteral("not to be written");
    app()->set_gumdrop(1);
    QVERIFY(!app()->do_save());
    QCOMPARE(plainMessages(*m_prompts), QStringList{"Failed to save\r" + file + ": Permission denied"});
    QCOMPARE(TestFiles::readFile(file), before);
    QCOMPARE(int(modeOf(file)), 0444);
    QVERIFY(Globals::app_needs_saved);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"read-only.tvd"});
}

// first and second name files in the case's folder. An empty name is passed as a null QString.
// "missing" names a file that is never created, and readOnly wraps the call in a ReadOnlyFolder.
// exchanged says whether the two contents should end up swapped.
void tst_DocumentFiles::swapFilesLeavesItsResult_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("exchanged");

    // Only this row has two existing files and a writable folder, so only here do "new" and "old"
    // trade places.
    QTest::newRow("two files") << "new"
                               << "doc.tvd" << false << true;
    QTest::newRow("no first file") << ""
                                   << "doc.tvd" << false << false;
    QTest::newRow("no second file") << "new"
                                    << "" << false << false;
    QTest::newRow("first file missing") << "missing"
                                        << "doc.tvd" << false << false;
    // Nothing is moved into the place of a missing file either.
    QTest::newRow("second file missing") << "new"
                                         << "missing" << false << false;
    QTest::newRow("folder that takes no change") << "new"
                                                 << "doc.tvd" << true << false;
}

// Both files exist with known contents before each row. The checks then show whether swapFiles
// exchanged them, left them alone, or made a file under the missing name.
void tst_DocumentFiles::swapFilesLeavesItsResult()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, readOnly);
    QFETCH(bool, exchanged);

    QVERIFY(TestFiles::writeFile(path(QStringLiteral("new")), "new"));
    QVERIFY(TestFiles::writeFile(path(QStringLiteral("doc.tvd")), "old"));
    const QString firstFile = first.isEmpty() ? QString() : path(first);
    const QString secondFile = second.isEmpty() ? QString() : path(second);
    // An earlier failure's code does not outlive the next call.
    Globals::OSErr = -43;
    {
        // The block limits the ReadOnlyFolder to the swapFiles call alone; it is destroyed before
        // the files are read back.
        std::optional<ReadOnlyFolder> folder;
        if (readOnly)
            folder.emplace(m_dir->path());
        app()->swapFiles(firstFile, secondFile);
    }

    // Either permission error is accepted. QVERIFY2 prints the code actually left in OSErr when
    // neither matches.
    if (readOnly)
        QVERIFY2(Globals::OSErr == EACCES || Globals::OSErr == EPERM,
                 qPrintable(QString::number(Globals::OSErr)));
    else
        QCOMPARE(Globals::OSErr, 0);
    QCOMPARE(TestFiles::readFile(path(QStringLiteral("new"))),
             exchanged ? QByteArray("old") : QByteArray("new"));
    QCOMPARE(TestFiles::readFile(path(QStringLiteral("doc.tvd"))),
             exchanged ? QByteArray("new") : QByteArray("old"));
    // No row may create a file under the missing name, not even a row that names it as one side of
    // the swap.
    QVERIFY(!QFile::exists(path(QStringLiteral("missing"))));
}

QTEST_MAIN(tst_DocumentFiles)
#include "tst_document_files.moc"
