// Switching between the design and fill pages, and each answer of the discard prompt.
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "shell/App.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using Answer = Prompts::Answer;

class tst_PageSwitch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void toTheFillPageWithoutWords();
    void toTheFillPageKeepsTheLetters();
    void toTheDesignPageWithOnlyIncompleteSlots();
    void discardPromptTexts();
    void discardAnswers_data();
    void discardAnswers();
    void dontSaveEndsTheFreeformState();
    void cancelledClickOnTheTab();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    QPointer<QWidget> m_other;
};

void tst_PageSwitch::initTestCase()
{
    QVERIFY(MainWindowFixture::startApp());
}

void tst_PageSwitch::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::stopApp());
}

void tst_PageSwitch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = MainWindowFixture::startCase();
    QVERIFY(m_prompts);
}

void tst_PageSwitch::cleanup()
{
    delete m_other.data();
    Prompts::install(nullptr);
}

void tst_PageSwitch::toTheFillPageWithoutWords()
{
    MainWindow *window = main_window();
    GridPicture::load(GridPicture::dogInTheCorner());
    Globals::word_grid(5, 5) = QStringLiteral("x");
    window->TabPanel1->setCurrentIndex(1);
    QVERIFY(m_prompts->shown.isEmpty());
    QVERIFY(!Globals::editing_grid);
    QVERIFY(Globals::crossword_numbered);
    QCOMPARE(Globals::word_grid(5, 5), QStringLiteral("."));
    QCOMPARE(Globals::word_grid(1, 1), QStringLiteral("."));
    QCOMPARE(window->total_words_text->text(), QStringLiteral("There are 20 words in this 7 x 7 crossword"));
}

void tst_PageSwitch::toTheFillPageKeepsTheLetters()
{
    GridPicture::load(GridPicture::lowerHalfFilled());
    gridMethods::number_the_grid();
    gridMethods::get_words();
    const Globals::TextGrid letters = Globals::word_grid;
    main_window()->TabPanel1->setCurrentIndex(1);
    QCOMPARE(Globals::word_grid, letters);
    QVERIFY(!Globals::editing_grid);
}

void tst_PageSwitch::toTheDesignPageWithOnlyIncompleteSlots()
{
    MainWindowFixture::fillCrossword(GridPicture::dogInTheCorner());
    Globals::the_words = {QString(), QString(), QString()};
    Globals::the_clues = {QString(), QStringLiteral("kept"), QString()};
    Globals::word_grid(1, 1) = QStringLiteral("d");
    main_window()->TabPanel1->setCurrentIndex(0);
    QVERIFY(m_prompts->shown.isEmpty());
    QVERIFY(Globals::editing_grid);
    QVERIFY(Globals::crossword_numbered);
    QCOMPARE(Globals::the_words.size(), 3);
    QCOMPARE(Globals::the_clues.at(1), QStringLiteral("kept"));
    QCOMPARE(Globals::word_grid(1, 1), QStringLiteral("d"));
}

void tst_PageSwitch::discardPromptTexts()
{
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    m_prompts->answers.enqueue(Answer::Cancel);
    QCOMPARE(main_window()->throw_away_changes(), Prompts::SaveChoice::Cancel);
    m_prompts->answers.enqueue(Answer::Action);
    QCOMPARE(main_window()->throw_away_changes(), Prompts::SaveChoice::Save);
    m_prompts->answers.enqueue(Answer::Alternate);
    QCOMPARE(main_window()->throw_away_changes(), Prompts::SaveChoice::DontSave);
    const auto &shown = m_prompts->shown.first();
    QCOMPARE(shown.kind, QStringLiteral("caution"));
    QCOMPARE(shown.message, QStringLiteral("This action will cause all data to be thrown away."));
    QCOMPARE(
        shown.explanation,
        QStringLiteral("You are moving to a Tab where any  further action, in that place, will mean that the "
                       "current crossword, and all of it's data, will be removed from memory.\r\rThe grid, "
                       "however, will remain intact\r\rDo you wish to save before continuing"));
    QCOMPARE(shown.buttons, (QStringList{"&Save", "&Don't Save", "Cancel"}));
    QCOMPARE(shown.icon, int(Prompts::CautionIcon));
}

void tst_PageSwitch::discardAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("discarded");
    QTest::newRow("cancel") << "cancel" << false;
    QTest::newRow("don't save") << "don't save" << true;
    QTest::newRow("save with a file") << "save with a file" << true;
    QTest::newRow("save without a file, dialog cancelled")
        << "save without a file, dialog cancelled" << false;
    QTest::newRow("save without a file") << "save without a file" << true;
    QTest::newRow("save, write fails") << "save, write fails" << false;
}

void tst_PageSwitch::discardAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, discarded);
    MainWindow *window = main_window();
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    Globals::in_wrd_lens phrase;
    phrase.set_word(Globals::the_words.at(1));
    Globals::input_word_lengths = {Globals::in_wrd_lens(), phrase};
    if (answer == QLatin1String("save with a file")) {
        m_prompts->paths.enqueue(path("a.tvd"));
        QVERIFY(app()->save_as_general_cw());
    } else if (answer == QLatin1String("save, write fails")) {
        QDir().mkpath(path("sub"));
        m_prompts->paths.enqueue(path("sub/a.tvd"));
        QVERIFY(app()->save_as_general_cw());
        QVERIFY(QDir(path("sub")).removeRecursively());
    }
    Globals::the_clues[1] = QStringLiteral("edited clue");
    app()->set_gumdrop(1);
    const QString file = Globals::opened_file;
    const QStringList blocks = GridPicture::blocks();
    const QStringList words = Globals::the_words;
    const QStringList clues = Globals::the_clues;
    const Globals::TextGrid letters = Globals::word_grid;
    m_other = new QWidget;
    m_other->setWindowTitle(QStringLiteral("Available Words"));
    m_other->show();
    m_prompts->shown.clear();

    if (answer == QLatin1String("cancel"))
        m_prompts->answers.enqueue(Answer::Cancel);
    else if (answer == QLatin1String("don't save"))
        m_prompts->answers.enqueue(Answer::Alternate);
    else
        m_prompts->answers.enqueue(Answer::Action);
    if (answer == QLatin1String("save without a file, dialog cancelled"))
        m_prompts->paths.enqueue(QString());
    else if (answer == QLatin1String("save without a file"))
        m_prompts->paths.enqueue(path("new.tvd"));

    window->TabPanel1->setCurrentIndex(0);

    QCOMPARE(m_prompts->shown.first().message,
             QStringLiteral("This action will cause all data to be thrown away."));
    QCOMPARE(GridPicture::blocks(), blocks);
    QCOMPARE(Globals::CW_Size, 7);
    QCOMPARE(Globals::input_word_lengths.size(), 2);
    if (discarded) {
        QCOMPARE(window->TabPanel1->currentIndex(), 0);
        QVERIFY(Globals::editing_grid);
        QCOMPARE(Globals::the_words, QStringList{QString()});
        QCOMPARE(Globals::the_clues, QStringList{QString()});
        QCOMPARE(Globals::temp_the_words, QStringList{QString()});
        QCOMPARE(Globals::temp_the_clues, QStringList{QString()});
        QCOMPARE(Globals::word_grid(1, 1), QStringLiteral("."));
        QCOMPARE(Globals::word_grid(1, 4), QStringLiteral("@"));
        QVERIFY(!m_other->isVisible());
    } else {
        QCOMPARE(window->TabPanel1->currentIndex(), 1);
        QVERIFY(!Globals::editing_grid);
        QCOMPARE(Globals::the_words, words);
        QCOMPARE(Globals::the_clues.mid(0, clues.size()), clues);
        QCOMPARE(Globals::word_grid, letters);
        QVERIFY(m_other->isVisible());
        QVERIFY(Globals::app_needs_saved);
    }
    // The switch only asks once, also when the page goes back.
    const auto cautions =
        std::count_if(m_prompts->shown.cbegin(), m_prompts->shown.cend(),
                      [](const auto &shown) { return shown.kind == QLatin1String("caution"); });
    QCOMPARE(cautions, 1);
    if (answer == QLatin1String("save with a file")) {
        QCOMPARE(Globals::opened_file, file);
        QVERIFY(TestFiles::fileContains(file, "<string>edited clue</string>"));
        QVERIFY(!Globals::app_needs_saved);
    } else if (answer == QLatin1String("save without a file")) {
        QVERIFY(TestFiles::fileContains(path("new.tvd"), "<string>edited clue</string>"));
    } else if (answer == QLatin1String("don't save")) {
        // The switch neither sets nor clears the mark.
        QVERIFY(Globals::app_needs_saved);
    }
}

void tst_PageSwitch::dontSaveEndsTheFreeformState()
{
    MainWindow *window = main_window();
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    Globals::freeform = true;
    window->freeform_button->setText(QStringLiteral("Revert from Freeform"));
    m_prompts->answers.enqueue(Answer::Alternate);
    window->TabPanel1->setCurrentIndex(0);
    QVERIFY(!Globals::freeform);
    QCOMPARE(window->freeform_button->text(), QStringLiteral("Convert to Freeform"));
    QCOMPARE(window->TabPanel1->currentIndex(), 0);
}

void tst_PageSwitch::cancelledClickOnTheTab()
{
    MainWindow *window = main_window();
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    const QStringList words = Globals::the_words;
    QTabBar *tabs = window->TabPanel1->tabBar();
    m_prompts->answers.enqueue(Answer::Cancel);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(window->TabPanel1->currentIndex(), 1);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(!Globals::editing_grid);
    QCOMPARE(Globals::the_words, words);
    m_prompts->answers.enqueue(Answer::Alternate);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(window->TabPanel1->currentIndex(), 0);
    QVERIFY(Globals::editing_grid);
    QCOMPARE(Globals::the_words, QStringList{QString()});
}

QTEST_MAIN(tst_PageSwitch)
#include "tst_page_switch.moc"
