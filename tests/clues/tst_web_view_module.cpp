#include "MainWindowFixture.h"
#include "ProcessMaps.h"
#include "TestFiles.h"
#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "clues/OnlineDictionaryWindow.h"
#include "clues/WebPane.h"
#include "clues/WebViewFactory.h"
#include "clues/WebViewModule.h"
#include "framework/AccessibleControls.h"
#include "framework/ScriptedPrompts.h"
#include "model/Globals.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QLabel>
#include <QLibraryInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

const QByteArray webEngine = "libQt6WebEngine";

// A small local page, written into the folder.
bool writePage(const QString &path)
{
    return TestFiles::writeFile(path,
                                "<html><head><title>cat</title></head>"
                                "<body><p id=\"definition\">a small domesticated feline</p></body></html>");
}

// A page whose one paragraph takes typing; loading it with "?select" selects the paragraph's text,
// with "?caret" puts the caret after it.
bool writeEditablePage(const QString &path)
{
    return TestFiles::writeFile(
        path, "<html><body onload=\"place()\"><p id=\"e\" contenteditable=\"true\">feline</p>"
              "<script>function place() {"
              " var e = document.getElementById('e'); e.focus();"
              " var r = document.createRange(); r.selectNodeContents(e);"
              " if (location.search == '?caret') r.collapse(false);"
              " var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); }"
              "</script></body></html>");
}

// The page's text, once the page has given it; empty when it gave none in time.
QString pageText(WebPane *pane)
{
    // Shared with the receiver, which may outlive a failed wait.
    const auto text = std::make_shared<std::optional<QString>>();
    pane->readText([text](const QString &page) { *text = page; });
    if (!QTest::qWaitFor([&text] { return text->has_value(); }, 20000))
        return QString();
    return text->value();
}

} // namespace

Q_DECLARE_METATYPE(WebView::Action)

// The web view is a module that the online-dictionary drawer loads when it first opens. A module once
// loaded stays in the process, so the cases without it run first.
class TestWebViewModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void withoutTheModuleTheDrawerSaysWhy_data();
    void withoutTheModuleTheDrawerSaysWhy();
    void drawerLoadedLateShowsALocalPage();
    void viewLeftToTheEngineFromItsMaking();
    void editCommandsActOnThePage_data();
    void editCommandsActOnThePage();

private:
    OnlineDictionaryWindow *openDrawer();
    ScriptedPrompts *m_prompts = nullptr;
};

void TestWebViewModule::initTestCase()
{
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestWebViewModule::init()
{
    m_prompts = ScriptedPrompts::install();
    Globals::reset();
}

void TestWebViewModule::cleanup()
{
    MainWindowFixture::closeOtherWindows();
    WebViewModule::setFolder(QString());
    Prompts::install(nullptr);
}

OnlineDictionaryWindow *TestWebViewModule::openDrawer()
{
    MainWindowFixture::setClueLists({"cat", "dog"}, {"", ""});
    CluesWindow *clues = clues_window();
    clues->show();
    Globals::url_word = QStringLiteral("cat");
    clues->clue_row = 0;
    OnlineDictionaryWindow *drawer = online_dictionary_window();
    drawer->show();
    return drawer;
}

void TestWebViewModule::withoutTheModuleTheDrawerSaysWhy_data()
{
    QTest::addColumn<QString>("content"); // what the module's file holds, or where it comes from
    QTest::addColumn<QString>("reason");  // %1 is the module's path

    QTest::newRow("no file") << QString() << "%1 was not found";
    QTest::newRow("not a library")
        << "text"
        << "Failed to extract plugin meta data from '%1': '%1' is not a valid ELF object (file too small)";
    QTest::newRow("a plugin of another kind")
        << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqgif.so")
        << "%1 is not a web-view module";
}

void TestWebViewModule::withoutTheModuleTheDrawerSaysWhy()
{
    QFETCH(QString, content);
    QFETCH(QString, reason);
    QVERIFY(!isMapped(webEngine));

    QTemporaryDir folder;
    const QString module = folder.filePath(WebViewModule::fileName);
    if (content == QLatin1String("text")) {
        QVERIFY(TestFiles::writeFile(module, "not a library\n"));
    } else if (!content.isEmpty()) {
        if (!QFileInfo::exists(content))
            QSKIP("Qt's GIF plugin is not installed");
        QVERIFY(QFile::copy(content, module));
    }
    WebViewModule::setFolder(folder.path());

    OnlineDictionaryWindow *drawer = openDrawer();
    QVERIFY(!drawer->HTMLViewer1->view());
    QLabel *message = drawer->HTMLViewer1->unavailableLabel();
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("The web view could not be loaded: ") +
                                  reason.replace(QStringLiteral("%1"), module));
    QVERIFY(message->isVisible());

    // The rest of the drawer works: the services switch, a lookup and a paste do nothing.
    drawer->UpDownArrows1_Up();
    QCOMPARE(drawer->dictionary_number->text(),
             QStringLiteral("Getting definition from dictionary number 2"));
    drawer->show_URL(QStringLiteral("cat"));
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    drawer->PushButton2_Action();
    QCOMPARE(open_clues_window()->clue_listbox->Cell(0, 1), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("earlier"));
    QVERIFY(m_prompts->messages().isEmpty());
    QVERIFY(Globals::looking_online);
    drawer->PushButton1_Action();
    QVERIFY(!open_online_dictionary_window());
    QVERIFY(!Globals::looking_online);

    QVERIFY(!isMapped(webEngine));
}

void TestWebViewModule::drawerLoadedLateShowsALocalPage()
{
    // The application and its clue window run before any web view exists.
    MainWindowFixture::setClueLists({"cat", "dog"}, {"", ""});
    clues_window()->show();
    QVERIFY(!isMapped(webEngine));

    OnlineDictionaryWindow *drawer = openDrawer();
    const QLabel *unavailable = drawer->HTMLViewer1->unavailableLabel();
    QVERIFY2(drawer->HTMLViewer1->view(), unavailable ? qPrintable(unavailable->text()) : "");
    QVERIFY(isMapped(webEngine));

    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("definition.html"));
    QVERIFY(writePage(page));
    // The service's prefix shape, with the word as a query value that the file ignores.
    drawer->URL[1] = QUrl::fromLocalFile(page).toString() + QStringLiteral("?w=");
    QSignalSpy loaded(drawer->HTMLViewer1, &WebPane::loadFinished);
    drawer->show_URL(Globals::url_word);
    QVERIFY(loaded.wait(20000));
    QCOMPARE(loaded.first().first().toBool(), true);

    QCOMPARE(pageText(drawer->HTMLViewer1), QStringLiteral("a small domesticated feline"));
    QVERIFY(m_prompts->messages().isEmpty());
}

// The web engine makes the view's accessible interface and casts it to its own class: the view keeps that
// interface from its making on, whoever makes it, also reached through its parent's, which is the
// program's.
void TestWebViewModule::viewLeftToTheEngineFromItsMaking()
{
    AccessibleControls::install();
    const WebViewModule::Loaded module = WebViewModule::load();
    QVERIFY2(module.factory, qPrintable(module.error));
    QWidget window;
    auto *pane = new QWidget(&window);
    QWidget *view = module.factory->create(pane)->widget();
    QAccessibleInterface *paneInterface = QAccessible::queryAccessibleInterface(pane);
    QVERIFY(paneInterface);
    QVERIFY(!dynamic_cast<QAccessibleWidget *>(paneInterface));
    QAccessibleInterface *viewInterface = paneInterface->child(0);
    QVERIFY(viewInterface);
    QCOMPARE(viewInterface->object(), view);
    QVERIFY(dynamic_cast<QAccessibleWidget *>(viewInterface));
    QCOMPARE(QAccessible::queryAccessibleInterface(view), viewInterface);
}

void TestWebViewModule::editCommandsActOnThePage_data()
{
    QTest::addColumn<QString>("placement");
    QTest::addColumn<WebView::Action>("action");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");

    QTest::newRow("select all") << "caret" << WebView::Action::SelectAll << "feline"
                                << "earlier"
                                << "feline";
    QTest::newRow("copy") << "select" << WebView::Action::Copy << "feline"
                          << "feline"
                          << "feline";
    QTest::newRow("cut") << "select" << WebView::Action::Cut << ""
                         << "feline"
                         << "";
    QTest::newRow("paste") << "caret" << WebView::Action::Paste << ""
                           << "earlier"
                           << "felineearlier";
}

void TestWebViewModule::editCommandsActOnThePage()
{
    QFETCH(QString, placement);
    QFETCH(WebView::Action, action);
    QFETCH(QString, selection);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);

    OnlineDictionaryWindow *drawer = openDrawer();
    WebPane *pane = drawer->HTMLViewer1;
    QVERIFY(pane->view());
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("editable.html"));
    QVERIFY(writeEditablePage(page));
    QSignalSpy loaded(pane, &WebPane::loadFinished);
    pane->load(QUrl(QUrl::fromLocalFile(page).toString() + QLatin1Char('?') + placement));
    QVERIFY(loaded.wait(20000));
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));

    pane->triggerPageAction(action);
    QTRY_COMPARE_WITH_TIMEOUT(pageText(pane), text, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), clipboard, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(pane->selectedText(), selection, 20000);
}

WEB_VIEW_TEST_MAIN(TestWebViewModule)
#include "tst_web_view_module.moc"
