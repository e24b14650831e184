/*
 * Tests the online-dictionary drawer: how a service prefix and a word combine into an address, how
 * selected page text becomes a clue, and how the drawer's arrows, load errors and closing behave.
 * A PageServer on the loopback address answers for every service, so each lookup can be checked by
 * the path it requested, and openDrawer points the drawer's service URLs at it. init installs
 * scripted prompts, clears the recorded requests and resets the globals before each case, and
 * cleanup closes the other windows and removes the prompts, so no case sees another's windows or
 * requests.
 */
#include "MainWindowFixture.h"
#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "clues/OnlineDictionary.h"
#include "clues/OnlineDictionaryWindow.h"
#include "clues/WebPane.h"
#include "framework/ScriptedPrompts.h"
#include "framework/UpDownArrows.h"
#include "model/Globals.h"
#include "storage/XMLPreferences.h"

#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// A web server on the loopback address that answers every request with a small page naming the
// request, and keeps the requested paths.
class PageServer : public QObject
{
public:
    // Paths from each request line in arrival order, leaving out /favicon.ico; cleared in init so
    // a case can compare the whole list.
    QStringList requests;

    bool start()
    {
        connect(&m_server, &QTcpServer::newConnection, this, &PageServer::answer);
        // With no port given the system picks a free one, which base() then reports.
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    void answer()
    {
        // One newConnection signal can cover several waiting connections, so all of them are taken
        // here.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // A request can arrive in pieces, so bytes are gathered per socket until the blank
                // line that ends the headers appears.
                m_pending[socket] += socket->readAll();
                if (!m_pending[socket].contains("\r\n\r\n"))
                    return;
                // take removes the buffer before answering; the request line "GET /s1?w=dog
                // HTTP/1.1" split on spaces gives "/s1?w=dog" at index 1, and value(1) gives an
                // empty array if there is none.
                const QByteArray path = m_pending.take(socket).split(' ').value(1);
                // A browser can ask for a favicon on its own, and recording that request would
                // break the exact request lists the cases compare.
                if (path != "/favicon.ico")
                    requests.append(QString::fromLatin1(path));
                // The page starts in lower case so paste tests can see the first letter raised;
                // for /s1?w=dog the paragraph reads "lower case definition of /s1?w=dog", with the
                // path HTML-escaped.
                const QByteArray body = "<html><body><p id=\"definition\">lower case definition of " +
                                        QString::fromLatin1(path).toHtmlEscaped().toUtf8() +
                                        "</p></body></html>";
                // Content-Length and Connection: close tell the client where the body ends; the
                // socket is then closed and deletes itself once disconnected.
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QTcpServer m_server;
    // Bytes read so far from each socket whose headers are not yet complete; an entry is removed
    // when its request is answered.
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// A port on the loopback address that nobody listens on.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // The probe stops listening when it is destroyed on return, so connections to the returned
    // port are refused.
    return probe.serverPort();
}

bool waitForLoad(WebPane *view)
{
    QSignalSpy loaded(view, &WebPane::loadFinished);
    // Waits up to 20 seconds for the next loadFinished and returns false on timeout; the load's
    // success flag is not checked.
    return loaded.wait(20000);
}

} // namespace

class TestOnlineDictionary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void address_data();
    void address();
    void builtInServicesAreHttps();
    void prefixesAreNoPreferences();
    void asClue_data();
    void asClue();

    void switchingServicesChangesTheAddress();
    void aLoadErrorIsReported();
    void selectionIsPastedAsTheClue();
    void pasteFindsTheWordsRowAfterASort();
    void emptySelectionPastesNothing();
    void closingTheClueWindowClosesTheDrawer();

private:
    // The drawer showing the word, its services pointed at the test's server; null when it has no view.
    OnlineDictionaryWindow *openDrawer(const QString &word);
    // Runs the script in the open drawer's page; the selection changes asynchronously, so callers
    // poll selectedText afterwards.
    void select(const QString &script);
    ScriptedPrompts *m_prompts = nullptr;
    PageServer m_server;
};

void TestOnlineDictionary::initTestCase()
{
    QVERIFY(MainWindowFixture::usePreferencesFile());
    // The server starts once for all cases, so its port, and with it each address set in
    // openDrawer, stays the same throughout.
    QVERIFY(m_server.start());
}

void TestOnlineDictionary::init()
{
    m_prompts = ScriptedPrompts::install();
    m_server.requests.clear();
    Globals::reset();
}

void TestOnlineDictionary::cleanup()
{
    MainWindowFixture::closeOtherWindows();
    // Removes the scripted prompts that init installed.
    Prompts::install(nullptr);
}

OnlineDictionaryWindow *TestOnlineDictionary::openDrawer(const QString &word)
{
    // Three words with empty clues, in rows cat 0, dog 1 and emu 2 until a case sorts them.
    MainWindowFixture::setClueLists({"cat", "dog", "emu"}, {"", "", ""});
    CluesWindow *clues = clues_window();
    clues->show();
    OnlineDictionaryWindow *drawer = online_dictionary_window();
    drawer->show();
    // Without a web view the drawer shows a label giving the reason; the warning logs that text,
    // and the caller's QVERIFY(drawer) then fails.
    if (!drawer->HTMLViewer1->view()) {
        qWarning() << drawer->HTMLViewer1->unavailableLabel()->text();
        return nullptr;
    }
    for (int service = 1; service <= OnlineDictionary::services; ++service)
        drawer->URL[service] = m_server.base() + QStringLiteral("/s%1?w=").arg(service);
    Globals::url_word = word;
    // The current clue row becomes the word's row, 1 for "dog".
    clues->clue_row = clues->rowOfWord(word, -1);
    return drawer;
}

void TestOnlineDictionary::select(const QString &script)
{
    OnlineDictionaryWindow *drawer = open_online_dictionary_window();
    drawer->HTMLViewer1->runJavaScript(script);
}

void TestOnlineDictionary::address_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("address");

    QTest::newRow("query value") << "https://example.org/search.pl?w="
                                 << "cat"
                                 << "https://example.org/search.pl?w=cat";
    QTest::newRow("path segment") << "https://example.org/browse/"
                                  << "cat"
                                  << "https://example.org/browse/cat";
    // Signs that would end a query value or a path step are percent-encoded, so the word stays one
    // value: space becomes %20, & becomes %26, / becomes %2F.
    QTest::newRow("signs that would end the value") << "https://example.org/?Query="
                                                    << "a b&c=d/e?f#g"
                                                    << "https://example.org/?Query=a%20b%26c%3Dd%2Fe%3Ff%23g";
    QTest::newRow("letters beyond ASCII") << "https://example.org/"
                                          << "café"
                                          << "https://example.org/caf%C3%A9";
    // A word can change neither the host nor the path above it.
    QTest::newRow("dots after a prefix without a path") << "https://example.org"
                                                        << ".evil.example"
                                                        << "https://example.org/.evil.example";
    QTest::newRow("user part after a prefix without a path") << "https://example.org"
                                                             << "@evil.example:8080"
                                                             << "https://example.org/%40evil.example%3A8080";
    // An empty expected string means address() refuses; a lone "." or ".." after a path would step
    // to the same or the parent path.
    QTest::newRow("parent step after a path") << "https://example.org/browse/"
                                              << ".."
                                              << "";
    QTest::newRow("current step after a path") << "https://example.org/browse/"
                                               << "."
                                               << "";
    QTest::newRow("parent step after a prefix without a path") << "https://example.org"
                                                               << ".."
                                                               << "";
    // Here ".." joins the last step, giving "dict..", and moves nowhere, so it is accepted.
    QTest::newRow("dots joined to the last step") << "https://example.org/dict"
                                                  << ".."
                                                  << "https://example.org/dict..";
    QTest::newRow("steps and signs in a path") << "https://example.org/browse/"
                                               << "../a/b@c:d?e#f"
                                               << "https://example.org/browse/..%2Fa%2Fb%40c%3Ad%3Fe%23f";
    QTest::newRow("steps and signs in a query") << "https://example.org/search.pl?w="
                                                << "../@x:y?z#"
                                                << "https://example.org/search.pl?w=..%2F%40x%3Ay%3Fz%23";
    // In a query value ".." is no path step and passes unchanged.
    QTest::newRow("parent step in a query") << "https://example.org/search.pl?w="
                                            << ".."
                                            << "https://example.org/search.pl?w=..";
    // A prefix without scheme and host is refused.
    QTest::newRow("a relative prefix") << "browse/"
                                       << "cat"
                                       << "";
}

void TestOnlineDictionary::address()
{
    QFETCH(QString, prefix);
    QFETCH(QString, word);
    const QUrl url = OnlineDictionary::address(prefix, word);
    // FullyEncoded writes percent escapes as text, so the expected strings above can be compared
    // directly.
    QTEST(url.toString(QUrl::FullyEncoded), "address");
    // Each accepted address keeps the prefix's host, so a word such as "@evil.example:8080" cannot
    // move the request elsewhere.
    if (!url.isEmpty())
        QCOMPARE(url.host(), QUrl(prefix).host());
}

void TestOnlineDictionary::builtInServicesAreHttps()
{
    // Each service's host followed by its fixed path and query.
    const QStringList shapes = {"/search.pl?w=", "/browse/", "/", "/?Query="};
    for (int service = 1; service <= OnlineDictionary::services; ++service) {
        const QString prefix = OnlineDictionary::defaultPrefix(service);
        // The prefix must equal scheme, "://", host and the expected shape rebuilt from its parts,
        // so any port, user part or different path fails.
        const QUrl url(prefix, QUrl::StrictMode);
        QVERIFY2(url.isValid() && url.scheme() == QLatin1String("https"), qPrintable(prefix));
        QCOMPARE(prefix, url.scheme() + QStringLiteral("://") + url.host() + shapes.at(service - 1));
    }
}

void TestOnlineDictionary::prefixesAreNoPreferences()
{
    // A preference of the name an earlier version read changes nothing.
    for (int service = 1; service <= OnlineDictionary::services; ++service)
        QVERIFY(XMLPreferences::SetPrefString(QStringLiteral("onlineDictionary%1").arg(service),
                                              QStringLiteral("https://example.org/define/"))
                    .ok());
    // The prefixes still match the built-in ones after those preferences are written.
    for (int service = 1; service <= OnlineDictionary::services; ++service)
        QCOMPARE(OnlineDictionary::prefix(service), OnlineDictionary::defaultPrefix(service));
    // Removes the preferences again so later cases see none.
    for (int service = 1; service <= OnlineDictionary::services; ++service)
        XMLPreferences::prefs->remove(QStringLiteral("onlineDictionary%1").arg(service));
}

void TestOnlineDictionary::asClue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clue");

    // Only the first character is raised: "élan" becomes "Élan", a leading digit stays, later
    // lines keep their case and empty stays empty.
    QTest::newRow("lower case") << "lower case words"
                                << "Lower case words";
    QTest::newRow("already upper case") << "Feline"
                                        << "Feline";
    QTest::newRow("accented") << "élan"
                              << "Élan";
    QTest::newRow("line breaks kept") << "one\ntwo"
                                      << "One\ntwo";
    QTest::newRow("digit first") << "1st place"
                                 << "1st place";
    QTest::newRow("empty") << ""
                           << "";
}

void TestOnlineDictionary::asClue()
{
    QFETCH(QString, text);
    QTEST(OnlineDictionary::asClue(text), "clue");
}

void TestOnlineDictionary::switchingServicesChangesTheAddress()
{
    OnlineDictionaryWindow *drawer = openDrawer(QStringLiteral("dog"));
    QVERIFY(drawer);
    QVERIFY(Globals::looking_online);
    // The drawer starts on service 1, showing its number in the label.
    QCOMPARE(drawer->URLIndex, 1);
    QCOMPARE(drawer->dictionary_number->text(),
             QStringLiteral("Getting definition from dictionary number 1"));
    // Loads the current service's prefix followed by the word, here /s1?w=dog.
    drawer->show_URL(Globals::url_word);
    QVERIFY(waitForLoad(drawer->HTMLViewer1));
    QCOMPARE(m_server.requests, QStringList({"/s1?w=dog"}));

    // Down from the first service does nothing at all.
    drawer->UpDownArrows1_Down();
    QCOMPARE(drawer->URLIndex, 1);

    for (int service = 2; service <= 4; ++service) {
        // Each Up moves one service higher and loads it straight away, so a new request follows
        // each step.
        drawer->UpDownArrows1_Up();
        QVERIFY(waitForLoad(drawer->HTMLViewer1));
        QCOMPARE(drawer->URLIndex, service);
        QCOMPARE(drawer->dictionary_number->text(),
                 QStringLiteral("Getting definition from dictionary number %1").arg(service));
        QCOMPARE(m_server.requests.last(), QStringLiteral("/s%1?w=dog").arg(service));
    }
    // Up from the last service stays there; the next request the server sees is the one Down asks for.
    drawer->UpDownArrows1_Up();
    QCOMPARE(drawer->URLIndex, 4);
    QCOMPARE(drawer->dictionary_number->text(),
             QStringLiteral("Getting definition from dictionary number 4"));
    // Down from service 4 goes to 3 and loads it, adding a fifth request.
    drawer->UpDownArrows1_Down();
    QVERIFY(waitForLoad(drawer->HTMLViewer1));
    QCOMPARE(m_server.requests,
             QStringList({"/s1?w=dog", "/s2?w=dog", "/s3?w=dog", "/s4?w=dog", "/s3?w=dog"}));
    // No prompt was shown for any of these loads.
    QVERIFY(m_prompts->messages().isEmpty());
}

void TestOnlineDictionary::aLoadErrorIsReported()
{
    OnlineDictionaryWindow *drawer = openDrawer(QStringLiteral("cat"));
    QVERIFY(drawer);
    // Only service 1 points at the refused port; service 2 still points at the server.
    drawer->URL[1] = QStringLiteral("http://127.0.0.1:%1/?w=").arg(closedPort());
    drawer->show_URL(Globals::url_word);
    // The failure arrives asynchronously, so the prompts are polled for up to 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->messages(), QStringList({"Error in HTMLViewer"}), 20000);
    // The drawer stays open after the error.
    QVERIFY(open_online_dictionary_window());
    // The arrows still work.
    drawer->UpDownArrows1_Up();
    QVERIFY(waitForLoad(drawer->HTMLViewer1));
    QCOMPARE(m_server.requests.last(), QStringLiteral("/s2?w=cat"));
}

void TestOnlineDictionary::selectionIsPastedAsTheClue()
{
    OnlineDictionaryWindow *drawer = openDrawer(QStringLiteral("dog"));
    QVERIFY(drawer);
    drawer->show_URL(Globals::url_word);
    QVERIFY(waitForLoad(drawer->HTMLViewer1));
    // Selects the whole paragraph that the server's page marks with id "definition".
    select(QStringLiteral(
        "var r = document.createRange(); r.selectNodeContents(document.getElementById('definition'));"
        "window.getSelection().removeAllRanges(); window.getSelection().addRange(r);"));
    QTRY_VERIFY_WITH_TIMEOUT(drawer->HTMLViewer1->selectedText().startsWith(QStringLiteral("lower")), 20000);

    CluesWindow *clues = open_clues_window();
    // Counts rows without a clue: 3 before the paste, 2 after it.
    QCOMPARE(clues->empty_clues->text(), QStringLiteral("3"));
    // Pastes the selection as the clue of dog's row, 1, with its first letter raised, and puts the
    // same text on the clipboard.
    drawer->PushButton2_Action();
    const QString expected = QStringLiteral("Lower case definition of /s1?w=dog");
    QCOMPARE(clues->clue_listbox->Cell(1, 1), expected);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QVERIFY(Globals::app_needs_saved);
    QCOMPARE(clues->empty_clues->text(), QStringLiteral("2"));
    // Not an undoable step.
    QVERIFY(!clues->uMgr().canUndo());
}

void TestOnlineDictionary::pasteFindsTheWordsRowAfterASort()
{
    OnlineDictionaryWindow *drawer = openDrawer(QStringLiteral("cat"));
    QVERIFY(drawer);
    CluesWindow *clues = open_clues_window();
    QCOMPARE(clues->clue_row, 0);
    // Sorting by the word column in descending order gives emu, dog, cat, so cat moves from row 0
    // to row 2 while clue_row still says 0.
    clues->clue_listbox->sortRows(0, Qt::DescendingOrder);
    QCOMPARE(clues->clue_listbox->Cell(0, 0), QStringLiteral("emu"));
    drawer->show_URL(Globals::url_word);
    QVERIFY(waitForLoad(drawer->HTMLViewer1));
    select(QStringLiteral("document.execCommand('selectAll');"));
    QTRY_VERIFY_WITH_TIMEOUT(!drawer->HTMLViewer1->selectedText().isEmpty(), 20000);
    drawer->PushButton2_Action();
    // Emu's row stays empty, so the paste went to the row where cat now is, not to the stored row
    // 0.
    QCOMPARE(clues->clue_listbox->Cell(0, 1), QString());
    QCOMPARE(clues->clue_listbox->Cell(2, 0), QStringLiteral("cat"));
    QVERIFY(clues->clue_listbox->Cell(2, 1).startsWith(QStringLiteral("Lower case definition")));
}

void TestOnlineDictionary::emptySelectionPastesNothing()
{
    OnlineDictionaryWindow *drawer = openDrawer(QStringLiteral("dog"));
    QVERIFY(drawer);
    drawer->show_URL(Globals::url_word);
    QVERIFY(waitForLoad(drawer->HTMLViewer1));
    // Set before the paste so the check below shows the clipboard was left alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    QVERIFY(drawer->HTMLViewer1->selectedText().isEmpty());
    drawer->PushButton2_Action();
    CluesWindow *clues = open_clues_window();
    QCOMPARE(clues->clue_listbox->Cell(1, 1), QString());
    // An empty paste changes nothing, so no save is needed.
    QVERIFY(!Globals::app_needs_saved);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("earlier"));
}

void TestOnlineDictionary::closingTheClueWindowClosesTheDrawer()
{
    QVERIFY(openDrawer(QStringLiteral("dog")));
    QVERIFY(Globals::looking_online);
    // Closing the clue window closes the drawer as well and clears looking_online.
    open_clues_window()->close();
    QVERIFY(!open_online_dictionary_window());
    QVERIFY(!Globals::looking_online);
}

WEB_VIEW_TEST_MAIN(TestOnlineDictionary)
#include "tst_online_dictionary.moc"
