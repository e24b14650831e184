// The document commands of the application object: the unsaved-changes mark, Save, Save As, the save
// prompt in every command that asks it, New, Open, Revert, opening from the desktop, and what a
// malformed or hostile document does.
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "SizedTexts.h"
#include "TestFiles.h"
#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "framework/Canvas.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "shell/App.h"
#include "shell/RecentDocuments.h"
#include "shell/RecentItemsMenuItem.h"
#include "storage/CrosswordDocument.h"
#include "storage/XMLDictionary.h"
#include "storage/XMLPreferences.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using Answer = Prompts::Answer;

namespace {

// The caution text that every command asking about unsaved changes shows. savePrompt and
// savePromptTexts compare against it.
const QString savePromptMessage = QStringLiteral("Do you want to save changes to the current crossword");

// The commands that ask the save prompt first.
enum class Command { New, Open, OpenRecent, Desktop, Quit, CloseMainWindow };

// Keeps only the prompts of kind "caution", so savePrompt can count the save prompt apart from the
// save and open dialogs and the error messages.
QStringList cautionMessages(const ScriptedPrompts &prompts)
{
    QStringList messages;
    for (const auto &shown : prompts.shown)
        if (shown.kind == QLatin1String("caution"))
            messages.append(shown.message);
    return messages;
}

// The plain message boxes shown, leaving out dialogs and questions.
QStringList plainMessages(const ScriptedPrompts &prompts)
{
    QStringList messages;
    for (const auto &shown : prompts.shown)
        if (shown.kind == QLatin1String("message"))
            messages.append(shown.message);
    return messages;
}

} // namespace

// Declaring Command to Qt's meta-type system lets QTest::addColumn<Command> store it in a row and
// QFETCH read it back.
Q_DECLARE_METATYPE(Command)

class tst_Documents : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void modifiedMark();
    void saveAsWritesAndNamesTheWindow();
    void saveAsAddsTheExtension();
    void saveAsCancelled();
    void saveWithoutAFileAsksForOne();
    void saveWritesIntoItsFile();
    void saveRewritesAVanishedFile();
    void failedWrites();
    void saveNeverWritesADocumentOpenRefuses_data();
    void saveNeverWritesADocumentOpenRefuses();
    void saveCollectsTheClueWindowsTexts();
    void savePrompt_data();
    void savePrompt();
    void savePromptTexts();
    void quitWithoutChangesAsksNothing();
    void openRecentClosesWindowsBeforeAsking();
    void roundTrip();
    void newCrossword_data();
    void newCrossword();
    void newAfterASavedDocument();
    void newKeepsWhatOutlivesTheCrossword();
    void openWithAndWithoutWords_data();
    void openWithAndWithoutWords();
    void openCancelled();
    void openUnreadable();
    void desktopOpensOnTheFillPage();
    void desktopUnreadable();
    void revert_data();
    void revert();
    void refusedDocuments_data();
    void refusedDocuments();
    void hostileDocumentStaysInsideTheGrid();
    void closeWindowsKeepsTheMainWindow();

private:
    // Joins a name onto the case's temporary folder; valid only after init has made m_dir.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A plain top-level widget stands in for another window of the application. Tests judge
    // whether a command closed the other windows by whether this widget is still visible.
    QWidget *openOtherWindow(const QString &title);
    // The crossword A on the fill page, changed; saved first to a.tvd when withFile.
    void changedCrossword(bool withFile);

    // Replaced in each init, so every case starts in an empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Holds the queued answers and paths the commands consume, and the list of prompts they
    // showed.
    ScriptedPrompts *m_prompts = nullptr;
    // QPointer turns null if a window is destroyed elsewhere, so cleanup never deletes a dangling
    // pointer.
    QList<QPointer<QWidget>> m_others;
};

// One application serves every case; it is started here and stopped in cleanupTestCase.
void tst_Documents::initTestCase()
{
    QVERIFY(MainWindowFixture::startApp());
}

void tst_Documents::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::stopApp());
}

// Each case gets its own folder and a new set of scripted prompts. The QVERIFY ends the case
// before any use of a null m_prompts.
void tst_Documents::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = MainWindowFixture::startCase(15);
    QVERIFY(m_prompts);
}

// Deleting through data() is harmless for a window already gone, since the QPointer then holds
// null. After that, Prompts::install is given null to end the case's prompts.
void tst_Documents::cleanup()
{
    for (const QPointer<QWidget> &window : std::as_const(m_others))
        delete window.data();
    m_others.clear();
    Prompts::install(nullptr);
}

// The widget is tracked in m_others so cleanup can delete it even if a test fails before doing so.
QWidget *tst_Documents::openOtherWindow(const QString &title)
{
    auto *window = new QWidget;
    window->setWindowTitle(title);
    window->resize(200, 100);
    window->show();
    m_others.append(window);
    return window;
}

// The order matters. When withFile is set, the save comes before the clue edit, so a.tvd holds the
// unedited clue. Tests can then tell a later save ("edited clue" in the file) from no save.
// Clearing shown at the end leaves only the prompts of the command under test.
void tst_Documents::changedCrossword(bool withFile)
{
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    if (withFile) {
        m_prompts->paths.enqueue(path("a.tvd"));
        QVERIFY(app()->save_as_general_cw());
    }
    Globals::the_clues[1] = QStringLiteral("edited clue");
    app()->set_gumdrop(1);
    m_prompts->shown.clear();
}

// set_gumdrop drives both the window's modified mark and app_needs_saved, 1 setting and 0 clearing
// them. The title stays Untitled in both states. A click on the design canvas must set the same
// two marks.
void tst_Documents::modifiedMark()
{
    MainWindow *window = main_window();
    QVERIFY(!window->isWindowModified());
    app()->set_gumdrop(1);
    QVERIFY(window->isWindowModified());
    QVERIFY(Globals::app_needs_saved);
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("Untitled"));
    app()->set_gumdrop(0);
    QVERIFY(!window->isWindowModified());
    QVERIFY(!Globals::app_needs_saved);

    // An edit on the design page marks the crossword.
    const QPoint point = GridPicture::cellCentre(2, 2);
    window->edit_grid_canvas_MouseDown(point.x(), point.y());
    QVERIFY(window->isWindowModified());
    QVERIFY(Globals::app_needs_saved);
}

// Save As shows exactly one prompt, the save dialog. Its explanation carries the suggested name
// and the file filter, separated by "\n". Afterwards the file exists, names the window, and the
// crossword counts as saved.
void tst_Documents::saveAsWritesAndNamesTheWindow()
{
    changedCrossword(false);
    m_prompts->paths.enqueue(path("puzzle.tvd"));
    QVERIFY(app()->_FileSaveAs_Action());
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.first().kind, QStringLiteral("save"));
    QCOMPARE(m_prompts->shown.first().explanation, QStringLiteral("untitled.tvd\nTavelin Document (*.tvd)"));
    QVERIFY(QFileInfo::exists(path("puzzle.tvd")));
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("puzzle.tvd"));
    QCOMPARE(Globals::opened_file, path("puzzle.tvd"));
    QVERIFY(Globals::doc_has_been_saved);
    QVERIFY(!Globals::app_needs_saved);
    QVERIFY(!main_window()->isWindowModified());
    QVERIFY(TestFiles::fileContains(path("puzzle.tvd"), "<string>edited clue</string>"));
}

void tst_Documents::saveAsAddsTheExtension()
{
    // A name typed without an extension is saved as a document that Open lists again.
    changedCrossword(false);
    // The dialog's answer has no extension. The file must appear only as mygrid.tvd, and the
    // window and opened_file must use that name.
    m_prompts->paths.enqueue(path("mygrid"));
    QVERIFY(app()->_FileSaveAs_Action());
    QVERIFY(QFileInfo::exists(path("mygrid.tvd")));
    QVERIFY(!QFileInfo::exists(path("mygrid")));
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("mygrid.tvd"));
    QCOMPARE(Globals::opened_file, path("mygrid.tvd"));
}

void tst_Documents::saveAsCancelled()
{
    changedCrossword(true);
    m_prompts->paths.enqueue(QString());
    QVERIFY(!app()->_FileSaveAs_Action());
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("a.tvd"));
    QCOMPARE(Globals::opened_file, path("a.tvd"));
    QVERIFY(Globals::doc_has_been_saved);
    QVERIFY(Globals::app_needs_saved);
    QVERIFY(main_window()->isWindowModified());
}

// _FileSave_Action returns false here even though the file is written, as it does in
// saveWritesIntoItsFile. So the outcome is judged by the dialog shown, the title and the file, not
// by the return value.
void tst_Documents::saveWithoutAFileAsksForOne()
{
    changedCrossword(false);
    m_prompts->paths.enqueue(path("first.tvd"));
    QVERIFY(!app()->_FileSave_Action());
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.first().kind, QStringLiteral("save"));
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("first.tvd"));
    QVERIFY(QFileInfo::exists(path("first.tvd")));
}

void tst_Documents::saveWritesIntoItsFile()
{
    changedCrossword(true);
    // The content and inode are taken before the save, so the check below can show the file was
    // replaced rather than written in place.
    const std::optional<QByteArray> before = TestFiles::readFile(path("a.tvd"));
    const std::optional<quint64> inode = TestFiles::inodeOf(path("a.tvd"));
    QVERIFY(before && inode);
    QVERIFY(!app()->_FileSave_Action());
    QVERIFY(m_prompts->shown.isEmpty());
    QVERIFY(!before->contains("edited clue"));
    QVERIFY(TestFiles::fileContains(path("a.tvd"), "<string>edited clue</string>"));
    // The new content came in as a new file; the old one was never written over.
    QVERIFY(TestFiles::inodeOf(path("a.tvd")) != inode);
    QVERIFY(!Globals::app_needs_saved);
    QVERIFY(!main_window()->isWindowModified());
    // Nothing is left beside the document.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.tvd"});
}

// The document's file is deleted after Save As. do_save must still succeed and write a.tvd anew,
// leaving nothing else in the folder.
void tst_Documents::saveRewritesAVanishedFile()
{
    changedCrossword(true);
    QVERIFY(QFile::remove(path("a.tvd")));
    QVERIFY(app()->do_save());
    QVERIFY(TestFiles::fileContains(path("a.tvd"), "<string>edited clue</string>"));
    QVERIFY(!Globals::app_needs_saved);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.tvd"});
}

// Both failures must report the path with the system's error text, and must leave the crossword
// marked unsaved.
void tst_Documents::failedWrites()
{
    // Save As into a folder that cannot exist: the message, and nothing counts as saved.
    changedCrossword(false);
    // A plain file named "plain" makes "plain/puzzle.tvd" a path through a non-folder, which gives
    // the ENOTDIR text.
    QVERIFY(TestFiles::writeFile(path("plain"), "not a folder"));
    m_prompts->paths.enqueue(path("plain/puzzle.tvd"));
    QVERIFY(!app()->save_as_general_cw());
    QCOMPARE(plainMessages(*m_prompts).last(),
             "Failed to save\r" + path("plain/puzzle.tvd") + ": Not a directory");
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("Untitled"));
    QVERIFY(!Globals::doc_has_been_saved);
    QVERIFY(Globals::app_needs_saved);
    QVERIFY(main_window()->isWindowModified());

    // Save of a document whose folder has gone.
    QDir().mkpath(path("sub"));
    m_prompts->paths.enqueue(path("sub/gone.tvd"));
    QVERIFY(app()->save_as_general_cw());
    app()->set_gumdrop(1);
    QVERIFY(QDir(path("sub")).removeRecursively());
    m_prompts->shown.clear();
    QVERIFY(!app()->do_save());
    QCOMPARE(plainMessages(*m_prompts),
             QStringList{"Failed to save\r" + path("sub/gone.tvd") + ": No such file or directory"});
    QVERIFY(Globals::app_needs_saved);
    QVERIFY(main_window()->isWindowModified());
}

void tst_Documents::saveNeverWritesADocumentOpenRefuses_data()
{
    QTest::addColumn<qint64>("size");
    // BoundedFile::documentLimit is the largest size Open takes; the second row is one byte beyond
    // it.
    QTest::newRow("exactly the limit") << BoundedFile::documentLimit;
    QTest::newRow("one byte more") << BoundedFile::documentLimit + 1;
}

// File > Save of a crossword whose clues ('&', written as "&amp;") make a document of `size` bytes: one
// that Open takes is saved and opens again; a larger one is refused with the file and its size, and
// the old document stays as it was.
void tst_Documents::saveNeverWritesADocumentOpenRefuses()
{
    QFETCH(qint64, size);
    // 33 x 33, every slot a two-letter word: 484 words.
    QStringList picture;
    for (int row = 1; row <= 33; ++row)
        picture.append(row % 3 == 0 ? QString(33, QLatin1Char('#')) : QStringLiteral("ab#").repeated(11));
    MainWindowFixture::fillCrossword(picture);
    // Minus one for the empty entry at index 0.
    const int words = int(Globals::the_words.size() - 1);
    QCOMPARE(words, 484);
    m_prompts->paths.enqueue(path("large.tvd"));
    QVERIFY(app()->save_as_general_cw());
    const std::optional<QByteArray> before = TestFiles::readFile(path("large.tvd"));
    QVERIFY(before);

    // With every clue empty, `empty` is the byte size of the document as it would be exported. The
    // clues then have to supply the remaining size - empty bytes exactly. Each '&' costs five
    // bytes, because it is written as "&amp;".
    Globals::the_clues = QStringList(words + 1, QString());
    const qint64 empty = XMLDictionary::ExportXMLString(CrosswordDocument::buildDocument(), true).size();
    const QStringList clues = SizedTexts::filling(size - empty, words, 32767, QLatin1Char('&'), 5);
    QCOMPARE(clues.size(), words);
    // The empty entry is put back at index 0 so clue i still belongs to word i.
    Globals::the_clues = QStringList{QString()} + clues;
    app()->set_gumdrop(1);
    m_prompts->shown.clear();
    // As in saveWritesIntoItsFile, the action's result is false in both rows. The branches below
    // check the file, the messages and the marks instead.
    QVERIFY(!app()->_FileSave_Action());

    // At the limit, the save writes a file of exactly size bytes. Opening it again returns the
    // same clues, so Open takes everything Save writes at this size.
    if (size <= BoundedFile::documentLimit) {
        QCOMPARE(m_prompts->messages(), QStringList());
        QCOMPARE(QFileInfo(path("large.tvd")).size(), size);
        QVERIFY(!Globals::app_needs_saved);
        Globals::the_clues.clear();
        QVERIFY(app()->open_general_cw(path("large.tvd")));
        QVERIFY(Globals::the_clues.mid(1) == clues);
        return;
    }
    // The two numbers are size and BoundedFile::documentLimit, written with thousands separators.
    QCOMPARE(plainMessages(*m_prompts), QStringList{"Failed to save\r" + path("large.tvd") +
                                                    ": too large: 67,108,865 bytes, more than the 67,108,864 "
                                                    "a document may have"});
    QVERIFY(TestFiles::readFile(path("large.tvd")) == before);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"large.tvd"});
    QVERIFY(Globals::app_needs_saved);
    QVERIFY(main_window()->isWindowModified());
}

// Text typed into the clue window's list box, row 0 column 1, is the clue for word 1, whose word
// sits in column 0. Both do_save and save_as_general_cw must write that typed text into the file.
void tst_Documents::saveCollectsTheClueWindowsTexts()
{
    changedCrossword(true);
    CluesWindow *window = clues_window();
    window->show();
    QCOMPARE(window->clue_listbox->Cell(0, 0), Globals::the_words.at(1));
    window->clue_listbox->setCell(0, 1, QStringLiteral("typed in the clue window"));
    QVERIFY(app()->do_save());
    QVERIFY(TestFiles::fileContains(path("a.tvd"), "<string>typed in the clue window</string>"));

    // Save As collects them too.
    window->clue_listbox->setCell(0, 1, QStringLiteral("typed again"));
    m_prompts->paths.enqueue(path("b.tvd"));
    QVERIFY(app()->save_as_general_cw());
    QVERIFY(TestFiles::fileContains(path("b.tvd"), "<string>typed again</string>"));
    window->close();
}

// 6 commands times 6 answers gives 36 rows. goesOn tells whether the command should carry on after
// the prompt. It does after "don't save" and after any save that writes, and it does not after a
// cancel, a cancelled save dialog or a failed write.
void tst_Documents::savePrompt_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("goesOn");
    const QList<QPair<const char *, Command>> commands{
        {"New", Command::New},
        {"Open", Command::Open},
        {"Open Recent", Command::OpenRecent},
        {"from the desktop", Command::Desktop},
        {"quit", Command::Quit},
        {"closing the main window", Command::CloseMainWindow},
    };
    const QList<QPair<const char *, bool>> answers{
        {"cancel", false},
        {"don't save", true},
        {"save with a file", true},
        {"save without a file, dialog cancelled", false},
        {"save without a file", true},
        {"save, write fails", false},
    };
    for (const auto &[commandName, command] : commands)
        for (const auto &[answer, goesOn] : answers)
            QTest::addRow("%s, %s", commandName, answer) << command << QString::fromLatin1(answer) << goesOn;
}

// The crossword is made changed, the prompt is answered, and the command is run. The test then
// checks that the command went on or stopped as goesOn says, and that a.tvd was written only when
// the answer saved.
void tst_Documents::savePrompt()
{
    QFETCH(Command, command);
    QFETCH(QString, answer);
    QFETCH(bool, goesOn);
    const QString other = path("other.tvd");
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::dogInTheCorner(), other));
    if (command == Command::OpenRecent)
        RecentDocuments::add(other);

    // Only these two answers need a document with a file before the prompt. The others start
    // Untitled, so a save there goes through the save dialog.
    const bool hasFile =
        answer == QLatin1String("save with a file") || answer == QLatin1String("save, write fails");
    changedCrossword(hasFile);
    QString written = path("a.tvd");
    // The document moves to sub/a.tvd, and that folder is then removed. written is cleared because
    // nothing is expected to be written.
    if (answer == QLatin1String("save, write fails")) {
        // The document's folder has gone, so no temporary file can be had.
        QDir().mkpath(path("sub"));
        m_prompts->paths.enqueue(path("sub/a.tvd"));
        QVERIFY(app()->save_as_general_cw());
        app()->set_gumdrop(1);
        QVERIFY(QDir(path("sub")).removeRecursively());
        m_prompts->shown.clear();
        written.clear();
    }
    // This is nullopt when the crossword never got a file. The checks then require that no a.tvd
    // appears.
    const std::optional<QByteArray> before = TestFiles::readFile(path("a.tvd"));

    // Action, Alternate and Cancel match the prompt's "&Save", "&Don't Save" and "Cancel" buttons,
    // which savePromptTexts checks.
    if (answer == QLatin1String("cancel"))
        m_prompts->answers.enqueue(Answer::Cancel);
    else if (answer == QLatin1String("don't save"))
        m_prompts->answers.enqueue(Answer::Alternate);
    else
        m_prompts->answers.enqueue(Answer::Action);
    // The save dialog comes before the Open dialog, so its answer has to be queued first.
    if (answer == QLatin1String("save without a file, dialog cancelled"))
        m_prompts->paths.enqueue(QString());
    else if (answer == QLatin1String("save without a file"))
        m_prompts->paths.enqueue(path("a.tvd"));
    if (command == Command::Open)
        m_prompts->paths.enqueue(other);

    bool wentOn = false;
    switch (command) {
    case Command::New:
        QVERIFY(app()->_FileNew_Action());
        wentOn = Globals::the_words.size() == 1;
        break;
    case Command::Open:
        QVERIFY(app()->_FileOpen_Action());
        wentOn = MainWindowFixture::title() == QLatin1String("other.tvd");
        break;
    case Command::OpenRecent:
        QVERIFY(RecentDocuments::entries().first()->Event_Action());
        wentOn = MainWindowFixture::title() == QLatin1String("other.tvd");
        break;
    case Command::Desktop:
        app()->Event_OpenDocument(other);
        wentOn = MainWindowFixture::title() == QLatin1String("other.tvd");
        break;
    // Event_CancelClose and mainWindowCancelClose return true when closing is cancelled, so their
    // negation is whether the quit or close goes on.
    case Command::Quit:
        wentOn = !app()->Event_CancelClose();
        break;
    case Command::CloseMainWindow:
        wentOn = !app()->mainWindowCancelClose();
        break;
    }
    QCOMPARE(wentOn, goesOn);
    QCOMPARE(cautionMessages(*m_prompts), QStringList{savePromptMessage});

    // Only "save with a file" and "save without a file" actually write; both write a.tvd.
    const bool saved = answer.startsWith(QLatin1String("save")) &&
                       !answer.contains(QLatin1String("cancelled")) &&
                       !answer.contains(QLatin1String("fails"));
    if (saved)
        QVERIFY(TestFiles::fileContains(written, "<string>edited clue</string>"));
    else if (before)
        QCOMPARE(TestFiles::readFile(path("a.tvd")), before);
    else
        QVERIFY(!QFileInfo::exists(path("a.tvd")));
    if (answer == QLatin1String("save, write fails"))
        QVERIFY(plainMessages(*m_prompts)
                    .contains("Failed to save\r" + path("sub/a.tvd") + ": No such file or directory"));
    // A stopped command must leave the edit in memory and the crossword still marked unsaved.
    if (!goesOn) {
        QVERIFY(Globals::app_needs_saved);
        QCOMPARE(Globals::the_clues.at(1), QStringLiteral("edited clue"));
    }
}

// The prompt is reached through quit and cancelled. The test checks its full text, icon and button
// labels, with '&' marking each mnemonic.
void tst_Documents::savePromptTexts()
{
    changedCrossword(false);
    m_prompts->answers.enqueue(Answer::Cancel);
    QVERIFY(app()->Event_CancelClose());
    QCOMPARE(m_prompts->shown.size(), 1);
    const auto &shown = m_prompts->shown.first();
    QCOMPARE(shown.message, savePromptMessage);
    QCOMPARE(shown.explanation, QStringLiteral("If you don't save, your changes will be lost."));
    QCOMPARE(shown.icon, int(Prompts::CautionIcon));
    QCOMPARE(shown.buttons, (QStringList{"&Save", "&Don't Save", "Cancel"}));
}

// With nothing changed, neither the quit path nor the window close shows a prompt, and both go on.
void tst_Documents::quitWithoutChangesAsksNothing()
{
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    QVERIFY(!app()->Event_CancelClose());
    QVERIFY(!app()->mainWindowCancelClose());
    QVERIFY(m_prompts->shown.isEmpty());
}

void tst_Documents::openRecentClosesWindowsBeforeAsking()
{
    // The other windows close before the save prompt, so they are closed even when it is cancelled.
    const QString other = path("other.tvd");
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::dogInTheCorner(), other));
    RecentDocuments::add(other);
    changedCrossword(false);
    QWidget *window = openOtherWindow(QStringLiteral("Available Words"));
    m_prompts->answers.enqueue(Answer::Cancel);
    QVERIFY(RecentDocuments::entries().first()->Event_Action());
    QCOMPARE(cautionMessages(*m_prompts), QStringList{savePromptMessage});
    QVERIFY(!window->isVisible());
    QVERIFY(Globals::app_needs_saved);
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("Untitled"));
    window->show();
    m_prompts->answers.enqueue(Answer::Alternate);
    QVERIFY(RecentDocuments::entries().first()->Event_Action());
    QVERIFY(!window->isVisible());
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("other.tvd"));
    // Reopening leaves the list as it was.
    QCOMPARE(RecentDocuments::entries().size(), 1);
}

// A grid is saved with one phrase entry for word 1. The phrase splits into parts of 1 and 2
// letters, "c" and "ar". The grid, directions, letters, words, clues and phrases are recorded, and
// each must come back unchanged after a new crossword and an Open.
void tst_Documents::roundTrip()
{
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    // The list starts with one default entry, and the phrase is added after it.
    Globals::input_word_lengths = {Globals::in_wrd_lens()};
    Globals::in_wrd_lens phrase;
    phrase.set_word(Globals::the_words.at(1));
    phrase.set_length(QStringLiteral("1,2"));
    phrase.set_full_word(QStringLiteral("c ar"));
    Globals::input_word_lengths.append(phrase);
    m_prompts->paths.enqueue(path("round.tvd"));
    QVERIFY(app()->save_as_general_cw());
    const QStringList blocks = GridPicture::blocks();
    const Globals::IntegerGrid directions = Globals::direction;
    const Globals::TextGrid letters = Globals::word_grid;
    const QStringList words = Globals::the_words;
    // Only as many clues as there are words are compared, the placeholder included. After
    // reopening, the_clues must be exactly that long.
    const QStringList clues = Globals::the_clues.mid(0, words.size());
    const QList<Globals::in_wrd_lens> phrases = Globals::input_word_lengths;

    // Clearing to a new crossword first makes every comparison below depend on what was read from
    // round.tvd.
    MainWindowFixture::newCrossword();
    QCOMPARE(Globals::the_words.size(), 1);
    m_prompts->paths.enqueue(path("round.tvd"));
    QVERIFY(app()->doOpen());
    QCOMPARE(GridPicture::blocks(), blocks);
    QCOMPARE(Globals::direction, directions);
    QCOMPARE(Globals::word_grid, letters);
    QCOMPARE(Globals::the_words, words);
    QCOMPARE(Globals::the_clues, clues);
    QCOMPARE(Globals::input_word_lengths, phrases);
}

void tst_Documents::newCrossword_data()
{
    QTest::addColumn<int>("preference");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cell");
    // -1 removes the preference. With the default 15, or an even preference that counts as absent,
    // the grid is 15 with cell size 30. A preference of 25 gives cell size 22.
    QTest::newRow("default") << -1 << 15 << 30;
    QTest::newRow("23") << 23 << 23 << 30;
    QTest::newRow("25") << 25 << 25 << 22;
    QTest::newRow("even, as if absent") << 20 << 15 << 30;
}

// It starts from a changed, freeform crossword with a file, on the fill page. After "Don't Save"
// and New, the test checks the reset: the design page, the new size and cell size, an open grid,
// no words or clues, freeform off, and nothing saved.
void tst_Documents::newCrossword()
{
    QFETCH(int, preference);
    QFETCH(int, size);
    QFETCH(int, cell);
    if (preference < 0)
        XMLPreferences::prefs->remove("pref_CW_size");
    else
        QVERIFY(XMLPreferences::SetPrefInteger("pref_CW_size", preference).ok());
    MainWindow *window = main_window();
    changedCrossword(true);
    Globals::freeform = true;
    QCOMPARE(window->TabPanel1->currentIndex(), 1);

    m_prompts->answers.enqueue(Answer::Alternate);
    QVERIFY(app()->_FileNew_Action());
    QCOMPARE(cautionMessages(*m_prompts), QStringList{savePromptMessage});
    QCOMPARE(window->TabPanel1->currentIndex(), 0);
    QVERIFY(Globals::editing_grid);
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("Untitled"));
    QCOMPARE(Globals::CW_Size, size);
    QCOMPARE(Globals::CW_Grid_Size, cell);
    QCOMPARE(window->size_by_size_txt->text(), QStringLiteral("%1 x %1").arg(size));
    QCOMPARE(GridPicture::blocks(), GridPicture::uniform(size, '.'));
    QCOMPARE(Globals::the_words, QStringList{QString()});
    QCOMPARE(Globals::the_clues, QStringList{QString()});
    QCOMPARE(Globals::word_grid(1, 1), QStringLiteral("."));
    // The design page is chosen after the clearing, and leaving the fill page numbers the new open grid.
    QCOMPARE(window->total_words_text->text(),
             QStringLiteral("There are %1 words in this %2 x %2 crossword").arg(2 * size).arg(size));
    QVERIFY(!Globals::freeform);
    QCOMPARE(window->freeform_button->text(), QStringLiteral("Convert to Freeform"));
    QVERIFY(!Globals::doc_has_been_saved);
    QVERIFY(!Globals::app_needs_saved);
    QVERIFY(!window->isWindowModified());
    // The previous document's file is still recorded, but no longer used.
    QCOMPARE(Globals::opened_file, path("a.tvd"));
    // The preference is reset to 15, because preferences outlive the case and later tests expect a
    // 15 grid.
    QVERIFY(XMLPreferences::SetPrefInteger("pref_CW_size", 15).ok());
}

// After a save, New asks nothing. But the new crossword counts as never saved, so a later do_save
// opens the save dialog. The queued empty path cancels it, and do_save returns false.
void tst_Documents::newAfterASavedDocument()
{
    changedCrossword(true);
    QVERIFY(app()->do_save());
    QVERIFY(app()->_FileNew_Action());
    QVERIFY(m_prompts->shown.isEmpty());
    app()->set_gumdrop(1);
    m_prompts->paths.enqueue(QString());
    QVERIFY(!app()->do_save());
    QCOMPARE(m_prompts->shown.last().kind, QStringLiteral("save"));
}

void tst_Documents::newKeepsWhatOutlivesTheCrossword()
{
    changedCrossword(true);
    RecentDocuments::add(path("a.tvd"));
    // The dictionaries, the theme chosen, the preferences, the print settings and the templates belong
    // to the program, not to the crossword.
    Globals::word_list = QStringLiteral("apple\rpear\r");
    Globals::use_main_dictionary = false;
    Globals::from_themes = true;
    Globals::theme_dictionaries = {QString(), path("Pets_dict.thm"), QString()};
    Globals::theme_folder_item = path("Pets_dict.thm");
    Globals::theme_list = QStringLiteral("cat\rdog\r");
    Globals::grid_font = QStringLiteral("Times");
    Globals::fill_colour = QColor(0x33, 0x66, 0x99);
    Globals::printer_settings = QStringLiteral("a printer");
    const QPageLayout landscape(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
    Globals::pageSetup = landscape;
    Globals::print_title = QStringLiteral("Sunday puzzle");
    Globals::print_solution = true;
    Globals::template_files = {QString(), path("t1.tvt"), path("t2.tvt")};
    Globals::count_of_templates = 2;
    Globals::templates_to_display = 2;
    Globals::current_template = 2;
    // This check confirms RecentDocuments::add recorded a.tvd, so the later comparison tests what
    // New keeps, not what add failed to do.
    QCOMPARE(Globals::recentOpenedItems, QStringList{path("a.tvd")});

    m_prompts->answers.enqueue(Answer::Alternate);
    QVERIFY(app()->_FileNew_Action());
    QCOMPARE(Globals::the_words, QStringList{QString()});

    QCOMPARE(Globals::word_list, QStringLiteral("apple\rpear\r"));
    QVERIFY(!Globals::use_main_dictionary);
    QVERIFY(Globals::from_themes);
    QCOMPARE(Globals::theme_dictionaries, (QStringList{QString(), path("Pets_dict.thm"), QString()}));
    QCOMPARE(Globals::theme_folder_item, path("Pets_dict.thm"));
    QCOMPARE(Globals::theme_list, QStringLiteral("cat\rdog\r"));
    QCOMPARE(Globals::grid_font, QStringLiteral("Times"));
    QCOMPARE(Globals::fill_colour, QColor(0x33, 0x66, 0x99));
    QCOMPARE(Globals::recentOpenedItems, QStringList{path("a.tvd")});
    QCOMPARE(Globals::printer_settings, QStringLiteral("a printer"));
    QVERIFY(Globals::pageSetup == landscape);
    QCOMPARE(Globals::print_title, QStringLiteral("Sunday puzzle"));
    QVERIFY(Globals::print_solution);
    QCOMPARE(Globals::template_files, (QStringList{QString(), path("t1.tvt"), path("t2.tvt")}));
    QCOMPARE(Globals::count_of_templates, 2);
    QCOMPARE(Globals::templates_to_display, 2);
    QCOMPARE(Globals::current_template, 2);
}

void tst_Documents::openWithAndWithoutWords_data()
{
    // page is the tab expected after Open: 1, the fill page, for a document with words, and 0, the
    // design page, for one without.
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<int>("page");
    QTest::newRow("words") << GridPicture::lowerHalfFilled() << 1;
    QTest::newRow("no words") << GridPicture::uniform(9, '.') << 0;
}

void tst_Documents::openWithAndWithoutWords()
{
    QFETCH(QStringList, picture);
    QFETCH(int, page);
    const QString file = path("document.tvd");
    // The document without words is written straight from a blank 9 x 9 grid with only the empty
    // word and clue. The crossword is then cleared, so the open below starts from a different
    // grid.
    if (page == 0) {
        GridPicture::load(picture);
        Globals::the_words = {QString()};
        Globals::the_clues = {QString()};
        QVERIFY(CrosswordDocument::write(CrosswordDocument::buildDocument(), file));
        MainWindowFixture::newCrossword();
    } else {
        QVERIFY(MainWindowFixture::writeDocument(picture, file));
    }
    // The previous crossword was freeform, on the fill page.
    MainWindowFixture::fillCrossword(GridPicture::dogInTheCorner());
    Globals::freeform = true;
    m_prompts->shown.clear();

    m_prompts->paths.enqueue(file);
    QVERIFY(app()->_FileOpen_Action());
    MainWindow *window = main_window();
    QCOMPARE(window->TabPanel1->currentIndex(), page);
    QCOMPARE(Globals::editing_grid, page == 0);
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("document.tvd"));
    QCOMPARE(Globals::opened_file, file);
    QVERIFY(Globals::doc_has_been_saved);
    QVERIFY(!Globals::app_needs_saved);
    QVERIFY(!window->isWindowModified());
    QCOMPARE(window->freeform_button->text(), QStringLiteral("Convert to freeform"));
    QCOMPARE(window->size_by_size_txt->text(), QStringLiteral("%1 x %1").arg(picture.size()));
    // The expected picture turns every letter into '.', so only the block pattern is compared
    // here.
    QCOMPARE(GridPicture::blocks().join('\n'),
             QString(picture.join('\n')).replace(QRegularExpression("[a-z]"), "."));
    // Open through the command adds the file to the recent documents. Opening from the desktop
    // does not, as desktopOpensOnTheFillPage checks.
    QCOMPARE(Globals::recentOpenedItems, QList<QString>{file});
    // Only the open dialog, filtered to crossword documents, was shown.
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.first().kind, QStringLiteral("open"));
    QCOMPARE(m_prompts->shown.first().explanation, QStringLiteral("Tavelin Document (*.tvd)"));
    if (page == 1) {
        QVERIFY(Globals::crossword_numbered);
        QCOMPARE(Globals::word_grid(1, 1), QStringLiteral("c"));
        QCOMPARE(Globals::word_grid(7, 7), QStringLiteral("s"));
    } else {
        QCOMPARE(Globals::word_grid(1, 1), QStringLiteral("."));
    }
}

// "Save" is chosen at the prompt, and an empty path then cancels the Open dialog. doOpen still
// returns true, the save has happened, and no file was opened or added to the recent list.
void tst_Documents::openCancelled()
{
    changedCrossword(true);
    m_prompts->answers.enqueue(Answer::Action);
    m_prompts->paths.enqueue(QString());
    QVERIFY(app()->doOpen());
    // Save was chosen, so the crossword has been saved; nothing else happened.
    QVERIFY(TestFiles::fileContains(path("a.tvd"), "edited clue"));
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("a.tvd"));
    QVERIFY(Globals::recentOpenedItems.isEmpty());
}

// A truncated property list is refused as not a crossword. The other windows are closed anyway,
// and the loaded words, the title and the recent list stay as they were.
void tst_Documents::openUnreadable()
{
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    const QStringList words = Globals::the_words;
    QVERIFY(TestFiles::writeFile(path("broken.tvd"), "<?xml version=\"1.0\"?><plist><dict><key>size"));
    QWidget *other = openOtherWindow(QStringLiteral("Clues"));
    m_prompts->paths.enqueue(path("broken.tvd"));
    QVERIFY(app()->doOpen());
    QCOMPARE(plainMessages(*m_prompts),
             QStringList{"Did not load the file\r" + path("broken.tvd") + ": not a crossword"});
    QVERIFY(!other->isVisible());
    QCOMPARE(Globals::the_words, words);
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("Untitled"));
    QVERIFY(Globals::recentOpenedItems.isEmpty());
}

// A 7 x 7 document without words opens here on the fill page, numbered. The same kind of document
// opened through Open lands on the design page in openWithAndWithoutWords.
void tst_Documents::desktopOpensOnTheFillPage()
{
    const QString file = path("empty.tvd");
    GridPicture::load(GridPicture::uniform(7, '.'));
    QVERIFY(CrosswordDocument::write(CrosswordDocument::buildDocument(), file));
    MainWindowFixture::newCrossword();
    app()->Event_OpenDocument(file);
    QVERIFY(m_prompts->shown.isEmpty());
    QCOMPARE(main_window()->TabPanel1->currentIndex(), 1);
    QVERIFY(!Globals::editing_grid);
    QVERIFY(Globals::crossword_numbered);
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("empty.tvd"));
    QVERIFY(Globals::doc_has_been_saved);
    QVERIFY(!main_window()->isWindowModified());
    // Opening from the desktop leaves the recent documents alone.
    QVERIFY(Globals::recentOpenedItems.isEmpty());
}

// A file that does not exist gives the load message with "not found", then the desktop's own
// message, and leaves the window Untitled.
void tst_Documents::desktopUnreadable()
{
    app()->Event_OpenDocument(path("missing.tvd"));
    QCOMPARE(plainMessages(*m_prompts),
             (QStringList{"Did not load the file\r" + path("missing.tvd") + ": not found",
                          "Did not open file\r" + path("missing.tvd")}));
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("Untitled"));
}

void tst_Documents::revert_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("changed");
    // The last row marks nothing as changed; the revert prompt must still be shown.
    QTest::newRow("confirmed") << true << true;
    QTest::newRow("cancelled") << false << true;
    QTest::newRow("confirmed without changes") << true << false;
}

// The crossword is saved with "edited clue", then its clue is changed in memory. Confirming
// reloads a.tvd, so the saved clue returns, the other windows close and the fill page is shown.
// Cancelling keeps the memory, the window and the unsaved mark as they were.
void tst_Documents::revert()
{
    QFETCH(bool, confirm);
    QFETCH(bool, changed);
    changedCrossword(true);
    QVERIFY(app()->do_save());
    Globals::the_clues[1] = QStringLiteral("after the save");
    if (changed)
        app()->set_gumdrop(1);
    QWidget *other = openOtherWindow(QStringLiteral("Available Words"));
    m_prompts->answers.enqueue(confirm ? Answer::Action : Answer::Cancel);
    QCOMPARE(app()->_FileREVERT_Action(), confirm);
    QCOMPARE(m_prompts->shown.size(), 1);
    const auto &shown = m_prompts->shown.first();
    QCOMPARE(shown.message, QStringLiteral("Revert to the last saved version of this crossword?"));
    QCOMPARE(shown.explanation,
             QStringLiteral("Reverting to the last saved version of this crossword will cause "
                            "all of the changes made since you last saved to be lost\r\rDo you "
                            "really want to revert to the last saved version"));
    QCOMPARE(shown.buttons, (QStringList{"Revert to Saved", "Cancel"}));
    QCOMPARE(shown.icon, int(Prompts::CautionIcon));
    if (confirm) {
        QCOMPARE(Globals::the_clues.at(1), QStringLiteral("edited clue"));
        QVERIFY(!Globals::app_needs_saved);
        QVERIFY(!main_window()->isWindowModified());
        QVERIFY(!other->isVisible());
        QCOMPARE(main_window()->TabPanel1->currentIndex(), 1);
    } else {
        QCOMPARE(Globals::the_clues.at(1), QStringLiteral("after the save"));
        QCOMPARE(Globals::app_needs_saved, changed);
        QVERIFY(other->isVisible());
    }
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("a.tvd"));
}

// Each row is the body of a property list dictionary, except the last. The last has no markup and
// is written as the whole file.
void tst_Documents::refusedDocuments_data()
{
    QTest::addColumn<QByteArray>("entries");
    QTest::newRow("size 35") << QByteArray("<key>size</key><integer>35</integer>");
    QTest::newRow("even size") << QByteArray("<key>size</key><integer>14</integer>");
    QTest::newRow("size 0") << QByteArray("<key>size</key><integer>0</integer>");
    QTest::newRow("words beyond the grid") << QByteArray(
        "<key>size</key><integer>7</integer><key>number_of_words</key><integer>100000</integer>");
    QTest::newRow("phrases beyond the grid")
        << QByteArray("<key>number_input_lengths</key><string>151</string>");
    QTest::newRow("not a property list") << QByteArray("plain text, no markup");
}

void tst_Documents::refusedDocuments()
{
    QFETCH(QByteArray, entries);
    const QString file = path("refused.tvd");
    QVERIFY(TestFiles::writeFile(file,
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                                     entries + "</dict></plist>\n"));
    // Text that does not start with '<' overwrites the wrapped file, so that row's file holds only
    // the plain text.
    if (!entries.startsWith("<"))
        QVERIFY(TestFiles::writeFile(file, entries));
    changedCrossword(true);
    const QStringList blocks = GridPicture::blocks();
    const QStringList words = Globals::the_words;
    // The same file is refused twice: first through Open after "Don't Save", then through Revert
    // once opened_file names it. Both times the 7 x 7 crossword, its words and its unsaved mark
    // must survive.
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_prompts->shown.clear();
        if (attempt == 0) {
            m_prompts->answers.enqueue(Answer::Alternate);
            m_prompts->paths.enqueue(file);
            QVERIFY(app()->doOpen());
        } else {
            m_prompts->answers.enqueue(Answer::Action);
            // Pointing opened_file at the refused file makes Revert read that file instead of
            // a.tvd.
            Globals::opened_file = file;
            QVERIFY(app()->_FileREVERT_Action());
        }
        QCOMPARE(plainMessages(*m_prompts).last(),
                 QStringLiteral("Did not load the file\r") + file + QStringLiteral(": not a crossword"));
        QCOMPARE(Globals::CW_Size, 7);
        QCOMPARE(GridPicture::blocks(), blocks);
        QCOMPARE(Globals::the_words, words);
        QVERIFY(Globals::app_needs_saved);
    }
    QVERIFY(Globals::recentOpenedItems.isEmpty());
}

void tst_Documents::hostileDocumentStaysInsideTheGrid()
{
    // Rows and words far longer than the grid, digits beyond the directions, values of other kinds.
    const QString longWord(5000, QLatin1Char('z'));
    // freeform is given a string that is not a boolean; the opened crossword must come out not
    // freeform.
    QByteArray entries = "<key>size</key><integer>7</integer><key>freeform</key><string>maybe</string>";
    // Each row string is 40 characters with a '1' in position 4, far longer than 7. Each direction
    // row is eleven 9s. All 28 words are 5000 letters, and every clue is a dictionary instead of a
    // string.
    for (int i = 1; i <= 7; ++i)
        entries +=
            QStringLiteral("<key>filled_row%1</key><string>0001000000000000000000000000000000000000</string>"
                           "<key>direction_row%1</key><string>99999999999</string>")
                .arg(i)
                .toUtf8();
    entries += "<key>number_of_words</key><integer>28</integer>";
    for (int i = 1; i <= 28; ++i)
        entries += QStringLiteral("<key>word_%1</key><string>%2</string><key>clue_%1</key><dict/>")
                       .arg(i)
                       .arg(longWord)
                       .toUtf8();
    const QString file = path("hostile.tvd");
    QVERIFY(TestFiles::writeFile(file,
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                                     entries + "</dict></plist>\n"));
    // The hostile file opens from the desktop without any message.
    app()->Event_OpenDocument(file);
    QVERIFY(plainMessages(*m_prompts).isEmpty());
    QCOMPARE(Globals::CW_Size, 7);
    // 28 words plus the empty entry at index 0.
    QCOMPARE(Globals::the_words.size(), 29);
    QVERIFY(!Globals::freeform);
    // The '1' in position 4 of each row puts "@" in column 4 of every row.
    for (int r = 1; r <= 7; ++r)
        QCOMPARE(Globals::word_grid(r, 4), QStringLiteral("@"));
    // The cells just past the grid, checked at (8,1) and (1,8), still read "@", so the
    // 40-character rows left no letters there.
    QCOMPARE(Globals::word_grid(8, 1), QStringLiteral("@"));
    QCOMPARE(Globals::word_grid(1, 8), QStringLiteral("@"));
}

// The first call runs with no other windows open and must still leave the main window visible. The
// second closes two top-level windows and a Qt::Tool child of the main window. It must keep the
// main window visible and where it was.
void tst_Documents::closeWindowsKeepsTheMainWindow()
{
    app()->close_windows();
    QVERIFY(main_window()->isVisible());
    QWidget *first = openOtherWindow(QStringLiteral("Clues"));
    auto *tool = new QWidget(main_window(), Qt::Tool);
    tool->setWindowTitle(QStringLiteral("Import Clues"));
    tool->show();
    QWidget *second = openOtherWindow(QStringLiteral("Dictionary Maintenance"));
    const QPoint position = main_window()->pos();
    app()->close_windows();
    QVERIFY(!first->isVisible());
    QVERIFY(!tool->isVisible());
    QVERIFY(!second->isVisible());
    QVERIFY(main_window()->isVisible());
    QCOMPARE(main_window()->pos(), position);
    // The tool window is not in m_others, so cleanup would not delete it; it is deleted here.
    delete tool;
}

QTEST_MAIN(tst_Documents)
#include "tst_documents.moc"
