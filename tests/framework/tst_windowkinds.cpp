#include "framework/Drawer.h"
#include "framework/FloatingWindow.h"
#include "framework/Sheet.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestWindowKinds : public QObject
{
    Q_OBJECT

private slots:
    void placeFor_data();
    void placeFor();
    void drawerFollowsItsParent();
    void drawerOpensWhereThereIsRoom();
    void drawerKeepsItsOwnTitle();
    void floatingWindowIsATool();
    void sheetIsModalForItsWindowOnly();
};

void TestWindowKinds::placeFor_data()
{
    QTest::addColumn<QRect>("parent");
    QTest::addColumn<QSize>("drawer");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("place");
    const QRect wide(0, 0, 1920, 1080);
    QTest::newRow("40 pixels shorter")
        << QRect(100, 100, 627, 525) << QSize(533, 485) << wide << QPoint(727, 120);
    QTest::newRow("same height") << QRect(0, 0, 300, 200) << QSize(100, 200) << wide << QPoint(300, 0);
    QTest::newRow("taller drawer") << QRect(10, 50, 300, 200) << QSize(100, 260) << wide << QPoint(310, 20);
    QTest::newRow("exactly room on the right")
        << QRect(100, 100, 600, 400) << QSize(200, 400) << QRect(0, 0, 900, 600) << QPoint(700, 100);
    // The clue window against the screen's right edge: the drawer opens on its left.
    QTest::newRow("parent at the right edge")
        << QRect(1280, 200, 627, 525) << QSize(533, 485) << wide << QPoint(747, 220);
    QTest::newRow("no room either side, more on the right")
        << QRect(100, 100, 500, 300) << QSize(400, 300) << QRect(0, 0, 800, 600) << QPoint(400, 100);
    QTest::newRow("no room either side, more on the left")
        << QRect(250, 100, 500, 300) << QSize(400, 300) << QRect(0, 0, 800, 600) << QPoint(0, 100);
    QTest::newRow("kept below the panel")
        << QRect(100, 30, 300, 100) << QSize(100, 300) << QRect(0, 24, 1920, 1056) << QPoint(400, 24);
    QTest::newRow("kept above the bottom")
        << QRect(100, 900, 300, 100) << QSize(100, 300) << wide << QPoint(400, 780);
    QTest::newRow("second screen") << QRect(2800, 100, 600, 400) << QSize(300, 400)
                                   << QRect(1920, 0, 1600, 900) << QPoint(2500, 100);
}

void TestWindowKinds::placeFor()
{
    QFETCH(QRect, parent);
    QFETCH(QSize, drawer);
    QFETCH(QRect, screen);
    QFETCH(QPoint, place);
    QCOMPARE(Drawer::placeFor(parent, drawer, screen), place);
}

void TestWindowKinds::drawerFollowsItsParent()
{
    QWidget parent;
    parent.setGeometry(100, 100, 400, 300);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    auto *drawer = new Drawer(&parent);
    QCOMPARE(drawer->windowType(), Qt::Tool);
    QCOMPARE(drawer->parentWindow(), &parent);
    drawer->resize(200, 260);
    drawer->show();
    QVERIFY(QTest::qWaitForWindowExposed(drawer));
    const auto expected = [&] {
        return Drawer::placeFor(parent.frameGeometry(), drawer->frameGeometry().size(),
                                parent.screen()->availableGeometry());
    };
    QCOMPARE(drawer->frameGeometry().topLeft(), expected());
    QCOMPARE(drawer->frameGeometry().left(), parent.frameGeometry().right() + 1);

    parent.move(50, 60);
    QTRY_COMPARE(drawer->frameGeometry().topLeft(), expected());
    parent.resize(500, 400);
    QTRY_COMPARE(drawer->frameGeometry().topLeft(), expected());
    QCOMPARE(drawer->frameGeometry().left(), parent.frameGeometry().right() + 1);
    // The drawer's own resize keeps it centred beside the parent.
    drawer->resize(200, 100);
    QTRY_COMPARE(drawer->frameGeometry().topLeft(), expected());
}

void TestWindowKinds::drawerOpensWhereThereIsRoom()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget parent;
    parent.resize(300, 200);
    parent.move(screen.right() + 1 - parent.frameGeometry().width(), screen.top() + 50);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    auto *drawer = new Drawer(&parent);
    drawer->resize(200, 150);
    drawer->show();
    QVERIFY(QTest::qWaitForWindowExposed(drawer));
    QCOMPARE(drawer->frameGeometry().right(), parent.frameGeometry().left() - 1);
    QVERIFY(screen.contains(drawer->frameGeometry()));
}

void TestWindowKinds::drawerKeepsItsOwnTitle()
{
    QWidget parent;
    parent.setWindowTitle(QStringLiteral("Clues"));
    auto *drawer = new Drawer(&parent);
    drawer->setWindowTitle(QStringLiteral("Import Clues"));
    QCOMPARE(drawer->windowTitle(), QStringLiteral("Import Clues"));
    QCOMPARE(parent.windowTitle(), QStringLiteral("Clues"));
}

void TestWindowKinds::floatingWindowIsATool()
{
    QWidget owner;
    FloatingWindow free;
    FloatingWindow owned(&owner);
    QCOMPARE(free.windowType(), Qt::Tool);
    QCOMPARE(owned.windowType(), Qt::Tool);
    QVERIFY(owned.isWindow());
}

void TestWindowKinds::sheetIsModalForItsWindowOnly()
{
    QWidget window;
    Sheet sheet(&window);
    QCOMPARE(sheet.windowModality(), Qt::WindowModal);
    QCOMPARE(sheet.parentWidget(), &window);
    QVERIFY(sheet.isWindow());

    QWidget other;
    QDialog dialog;
    Sheet::makeSheet(&dialog, &other);
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.parentWidget(), &other);
    QVERIFY(dialog.isWindow());
}

QTEST_MAIN(TestWindowKinds)
#include "tst_windowkinds.moc"
