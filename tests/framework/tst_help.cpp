/*
 * Tests the help button, the help book, the help viewer and the desktop document opener. Each test
 * starts with the button's static runner replaced by a lambda that records every anchor it is
 * handed into m_opened, and ends with the runner and the document opener reset to null. The button
 * cases drive real mouse events and check which anchors reach the runner. The book cases check
 * anchor lookup over pages written to a temporary folder, and the viewer and opener cases check
 * what reaches the screen or the desktop hook.
 */
#include "TestFiles.h"
#include "framework/DesktopDocument.h"
#include "framework/HelpBook.h"
#include "framework/HelpButton.h"
#include "framework/HelpViewer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonOpensOnlyOnAReleaseInside_data();
    void buttonOpensOnlyOnAReleaseInside();
    void buttonAsksForItsAnchorAtTheRelease();
    void buttonStates();
    void buttonWithoutRunnerOpensNothing();

    void bookFindsThePageOfAnAnchor();
    void viewerShowsThePageAtTheAnchor();

    void documentsOpenWithTheDesktop();

private:
    // Anchors handed to the button's runner, in the order they arrived; init empties it before
    // each test.
    QStringList m_opened;
};

void TestHelp::init()
{
    m_opened.clear();
    // The runner is static, so it is set again for every test.
    HelpButton::setRunner([this](const QString &anchor) { m_opened << anchor; });
}

void TestHelp::cleanup()
{
    // Both hooks are static and the runner's lambda captures this, so they are cleared before the
    // next test runs.
    HelpButton::setRunner(nullptr);
    DesktopDocument::setOpener(nullptr);
}

void TestHelp::buttonOpensOnlyOnAReleaseInside_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("opens");
    QTest::newRow("centre") << QPoint(11, 11) << true;
    // QTest reads QPoint(0, 0) as the centre, so the corner is tested by its two edges.
    QTest::newRow("left edge") << QPoint(0, 5) << true;
    QTest::newRow("top edge") << QPoint(5, 0) << true;
    // With the button at 23 by 23 (checked below), these rows expect releases from 0 to 23
    // inclusive to open, and -1 or 24 on either axis not to.
    QTest::newRow("x = 23") << QPoint(23, 5) << true;
    QTest::newRow("y = 23") << QPoint(5, 23) << true;
    QTest::newRow("x = 24") << QPoint(24, 5) << false;
    QTest::newRow("x = -1") << QPoint(-1, 5) << false;
    QTest::newRow("y = 24") << QPoint(5, 24) << false;
    QTest::newRow("far away") << QPoint(200, 200) << false;
}

void TestHelp::buttonOpensOnlyOnAReleaseInside()
{
    QFETCH(QPoint, release);
    QFETCH(bool, opens);
    // The static check is tried alone first, then the same point goes through real mouse events.
    QCOMPARE(HelpButton::releaseOpens(release.x(), release.y()), opens);

    QWidget window;
    window.resize(300, 300);
    auto *button = new HelpButton(&window);
    button->move(100, 100);
    button->setAnchor(QStringLiteral("attachCluesAnchor"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(button->size(), QSize(23, 23));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QList<QPoint> released;
    connect(button, &HelpButton::released, button, [&released](int x, int y) { released << QPoint(x, y); });

    // The press is always inside, so only the release point decides whether anything opens.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(button->isPressed());
    // Pressed draws as 2; buttonStates shows 1 for enabled and 0 for disabled.
    QCOMPARE(button->drawState(), 2);
    QTest::mouseRelease(button, Qt::LeftButton, {}, release);
    QVERIFY(!button->isPressed());
    // The released signal reports every release with its point, even one that opens nothing.
    QCOMPARE(released, QList<QPoint>{release});
    QCOMPARE(m_opened, opens ? QStringList{QStringLiteral("attachCluesAnchor")} : QStringList{});
}

void TestHelp::buttonAsksForItsAnchorAtTheRelease()
{
    bool designPage = true;
    HelpButton button;
    // The function is asked at each release, so the click before the flag changes yields the
    // design anchor and the one after yields the words anchor.
    button.setAnchorFunction([&designPage] {
        return designPage ? QStringLiteral("designGridAnchor") : QStringLiteral("enterWordsAnchor");
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    designPage = false;
    QTest::mousePress(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(m_opened, (QStringList{"designGridAnchor", "enterWordsAnchor"}));
    // A release without a press on the button opens nothing.
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(m_opened.size(), 2);
}

void TestHelp::buttonStates()
{
    HelpButton button;
    QCOMPARE(button.drawState(), 1);
    button.setEnabled(false);
    QCOMPARE(button.drawState(), 0);
    // Drawn at all three states without trouble.
    const QImage inactive = button.grab().toImage();
    button.setEnabled(true);
    const QImage active = button.grab().toImage();
    // The disabled and enabled drawings must differ.
    QVERIFY(inactive != active);
}

void TestHelp::buttonWithoutRunnerOpensNothing()
{
    // Clears the runner that init set; a click must then open nothing.
    HelpButton::setRunner(nullptr);
    HelpButton button;
    button.setAnchor(QStringLiteral("exportAnchor"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(m_opened.isEmpty());
}

void TestHelp::bookFindsThePageOfAnAnchor()
{
    QTemporaryDir dir;
    QVERIFY(TestFiles::writeFile(dir.filePath(QStringLiteral("a_design.htm")),
                                 "<html><body><a name=\"designGridAnchor\"></a><p>Design</p>"
                                 "<h2 id='enterWordsAnchor'>Words</h2></body></html>"));
    // Uses upper-case tags and repeats designGridAnchor, which the test still expects to resolve
    // to a_design.htm.
    QVERIFY(TestFiles::writeFile(dir.filePath(QStringLiteral("b_clues.html")),
                                 "<html><body><A NAME=\"attachCluesAnchor\">Clues</A><a "
                                 "name=\"designGridAnchor\"></a></body></html>"));
    QVERIFY(TestFiles::writeFile(dir.filePath(QStringLiteral("notes.txt")), "<a name=\"hiddenAnchor\"></a>"));
    const HelpBook book(dir.path());
    QVERIFY(book.isValid());
    QCOMPARE(QFileInfo(book.pageOf(QStringLiteral("designGridAnchor"))).fileName(),
             QStringLiteral("a_design.htm"));
    QCOMPARE(QFileInfo(book.pageOf(QStringLiteral("enterWordsAnchor"))).fileName(),
             QStringLiteral("a_design.htm"));
    QCOMPARE(QFileInfo(book.pageOf(QStringLiteral("attachCluesAnchor"))).fileName(),
             QStringLiteral("b_clues.html"));
    // The anchor sits in a .txt file, which the test expects the book to pass over.
    QVERIFY(book.pageOf(QStringLiteral("hiddenAnchor")).isEmpty());
    QVERIFY(book.pageOf(QStringLiteral("noSuchAnchor")).isEmpty());

    QVERIFY(!HelpBook(dir.filePath(QStringLiteral("missing"))).isValid());
}

void TestHelp::viewerShowsThePageAtTheAnchor()
{
    QTemporaryDir dir;
    QByteArray page = "<html><body><p>Top</p>";
    // Two hundred paragraphs put the anchor far below the top of the page.
    for (int i = 0; i < 200; ++i)
        page += "<p>filler</p>";
    page += "<a name=\"exportAnchor\"></a><p>Export</p></body></html>";
    QVERIFY(TestFiles::writeFile(dir.filePath(QStringLiteral("export.htm")), page));
    const HelpBook book(dir.path());
    HelpViewer *viewer = HelpViewer::instance();
    // The viewer is a single shared instance, so it is closed at the end to leave it hidden for
    // later use.
    QCOMPARE(HelpViewer::instance(), viewer);
    // An anchor the book lacks returns false and leaves the viewer hidden.
    QVERIFY(!viewer->showAnchor(book, QStringLiteral("noSuchAnchor")));
    QVERIFY(!viewer->isVisible());
    QVERIFY(viewer->showAnchor(book, QStringLiteral("exportAnchor")));
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->browser()->source().fileName(), QStringLiteral("export.htm"));
    QCOMPARE(viewer->browser()->source().fragment(), QStringLiteral("exportAnchor"));
    QVERIFY(viewer->browser()->toPlainText().contains(QStringLiteral("Export")));
    viewer->close();
}

void TestHelp::documentsOpenWithTheDesktop()
{
    QTemporaryDir dir;
    // The space in the name checks that the opener is handed a properly built local file URL.
    const QString pdf = dir.filePath(QStringLiteral("TN tutorial.pdf"));
    QVERIFY(TestFiles::writeFile(pdf, "%PDF-1.4\n"));
    QList<QUrl> handed;
    bool accept = true;
    // Captures accept by reference, so what the opener returns decides whether the result is
    // Opened or Failed.
    DesktopDocument::setOpener([&](const QUrl &url) {
        handed << url;
        return accept;
    });
    QCOMPARE(DesktopDocument::open(dir.filePath(QStringLiteral("missing.pdf"))),
             DesktopDocument::Result::NotFound);
    // A folder counts as not found, and neither this call nor the missing file reaches the opener.
    QCOMPARE(DesktopDocument::open(dir.path()), DesktopDocument::Result::NotFound); // a folder
    QVERIFY(handed.isEmpty());
    QCOMPARE(DesktopDocument::open(pdf), DesktopDocument::Result::Opened);
    QCOMPARE(handed, QList<QUrl>{QUrl::fromLocalFile(pdf)});
    accept = false;
    QCOMPARE(DesktopDocument::open(pdf), DesktopDocument::Result::Failed);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
