/*
 * Checks the window kinds of the framework. Drawer::placeFor is a pure function from the parent's
 * frame, the drawer's size, the screen's available area and an optional rectangle to keep in view,
 * to the drawer's top-left, so its cases are a data table. The live tests show real windows and
 * compare the drawer's frame with that same function, recomputed from the current geometry, as the
 * parent moves and resizes. The remaining tests only read flags set at construction: window type,
 * modality and parent.
 */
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
    void drawerWithoutRoomLeavesItsListInView();
    void drawerKeepsItsOwnTitle();
    void floatingWindowIsATool();
    void sheetIsModalForItsWindowOnly();
};

// Each row gives placeFor's four inputs and the point it must return. An empty keepClear rectangle
// means nothing inside the parent has to stay in view.
void TestWindowKinds::placeFor_data()
{
    QTest::addColumn<QRect>("parent");
    QTest::addColumn<QSize>("drawer");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("keepClear");
    QTest::addColumn<QPoint>("place");
    const QRect wide(0, 0, 1920, 1080);
    // Worked case: the parent's right edge is 100 + 627 = 727, and the drawer is 525 - 485 = 40
    // pixels shorter, so it is centred 20 below the parent's top at y = 120.
    QTest::newRow("40 pixels shorter")
        << QRect(100, 100, 627, 525) << QSize(533, 485) << wide << QRect() << QPoint(727, 120);
    QTest::newRow("same height") << QRect(0, 0, 300, 200) << QSize(100, 200) << wide << QRect()
                                 << QPoint(300, 0);
    // A taller drawer is centred too, rising above the parent: 50 - (260 - 200) / 2 = 20.
    QTest::newRow("taller drawer") << QRect(10, 50, 300, 200) << QSize(100, 260) << wide << QRect()
                                   << QPoint(310, 20);
    // The drawer fills x 700 to 899 exactly, and QRect::right() of that span is 899, so the drawer
    // still counts as inside the screen.
    QTest::newRow("exactly room on the right") << QRect(100, 100, 600, 400) << QSize(200, 400)
                                               << QRect(0, 0, 900, 600) << QRect() << QPoint(700, 100);
    // The clue window against the screen's right edge: the drawer opens on its left.
    QTest::newRow("parent at the right edge")
        << QRect(1280, 200, 627, 525) << QSize(533, 485) << wide << QRect() << QPoint(747, 220);
    // Without room beside the parent, the drawer takes the corner that hides least of it.
    QTest::newRow("no room either side, more on the right")
        << QRect(100, 100, 500, 300) << QSize(400, 300) << QRect(0, 0, 800, 600) << QRect()
        << QPoint(400, 300);
    QTest::newRow("no room either side, more on the left")
        << QRect(250, 100, 500, 300) << QSize(400, 300) << QRect(0, 0, 800, 600) << QRect() << QPoint(0, 300);
    // The clue window opened centred (frames with a 21-pixel title bar); its clue list stays in view as
    // far as it can.
    QTest::newRow("clue window centred on 1280 x 1024")
        << QRect(326, 249, 629, 546) << QSize(535, 506) << QRect(0, 0, 1280, 1024)
        << QRect(346, 290, 590, 409) << QPoint(0, 518);
    QTest::newRow("clue window centred on 1024 x 768, a tie goes right")
        << QRect(197, 111, 629, 546) << QSize(535, 506) << QRect(0, 0, 1024, 768) << QRect(217, 152, 590, 409)
        << QPoint(489, 262);
    QTest::newRow("list at the parent's bottom, drawer at the screen's top")
        << QRect(197, 111, 629, 546) << QSize(535, 300) << QRect(0, 0, 1024, 768) << QRect(217, 400, 590, 250)
        << QPoint(489, 0);
    // Centring would put the drawer at y = 30 - 100 = -70, so it is clamped to the available top,
    // 24.
    QTest::newRow("kept below the panel") << QRect(100, 30, 300, 100) << QSize(100, 300)
                                          << QRect(0, 24, 1920, 1056) << QRect() << QPoint(400, 24);
    // Centring gives y = 800, and its bottom at 1100 would pass 1080, so the drawer is lifted to
    // 1080 - 300 = 780.
    QTest::newRow("kept above the bottom")
        << QRect(100, 900, 300, 100) << QSize(100, 300) << wide << QRect() << QPoint(400, 780);
    // The title bar stays on the screen, where it can be dragged.
    QTest::newRow("taller than the screen")
        << QRect(100, 100, 300, 200) << QSize(200, 700) << QRect(0, 0, 800, 600) << QRect() << QPoint(400, 0);
    QTest::newRow("taller than the screen, no room beside")
        << QRect(100, 100, 600, 200) << QSize(300, 700) << QRect(0, 24, 800, 576) << QRect()
        << QPoint(500, 24);
    // The right side ends at 3400 + 300 = 3700, past this screen's 3520, so the drawer goes left
    // to 2800 - 300 = 2500. The coordinates are global and not relative to the screen.
    QTest::newRow("second screen") << QRect(2800, 100, 600, 400) << QSize(300, 400)
                                   << QRect(1920, 0, 1600, 900) << QRect() << QPoint(2500, 100);
}

void TestWindowKinds::placeFor()
{
    QFETCH(QRect, parent);
    QFETCH(QSize, drawer);
    QFETCH(QRect, screen);
    QFETCH(QRect, keepClear);
    QFETCH(QPoint, place);
    QCOMPARE(Drawer::placeFor(parent, drawer, screen, keepClear), place);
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
    // A lambda, so each QTRY_COMPARE poll re-reads the geometry after the window system has
    // applied a move or resize. The keepClear argument is left out here.
    const auto expected = [&] {
        return Drawer::placeFor(parent.frameGeometry(), drawer->frameGeometry().size(),
                                parent.screen()->availableGeometry());
    };
    QCOMPARE(drawer->frameGeometry().topLeft(), expected());
    // QRect::right() is left + width - 1, so this proves the drawer touches the parent with no gap
    // and no overlap.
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
    // Puts the parent's right edge on the screen's right edge, which leaves no room on the right
    // side.
    parent.move(screen.right() + 1 - parent.frameGeometry().width(), screen.top() + 50);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    auto *drawer = new Drawer(&parent);
    drawer->resize(200, 150);
    drawer->show();
    QVERIFY(QTest::qWaitForWindowExposed(drawer));
    // The drawer opened on the left, touching the parent.
    QCOMPARE(drawer->frameGeometry().right(), parent.frameGeometry().left() - 1);
    QVERIFY(screen.contains(drawer->frameGeometry()));
}

void TestWindowKinds::drawerWithoutRoomLeavesItsListInView()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget parent;
    // An inset of 150 on each side leaves less room beside the parent than the drawer's 200 width.
    // That forces the no-room placement.
    parent.setGeometry(screen.adjusted(150, 50, -150, -50));
    auto *list = new QWidget(&parent);
    list->setGeometry(0, 0, parent.width(), parent.height() / 2);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    auto *drawer = new Drawer(&parent);
    drawer->setKeepClear(list);
    // Half the screen minus 60 is short enough to fit in the area that the list, covering the top
    // half of the parent, does not cover.
    drawer->resize(200, screen.height() / 2 - 60);
    drawer->show();
    QVERIFY(QTest::qWaitForWindowExposed(drawer));
    QVERIFY(screen.contains(drawer->frameGeometry()));
    // The list's rectangle is mapped to global coordinates, because the drawer's frame is a
    // top-level frame.
    QVERIFY(!drawer->frameGeometry().intersects(QRect(list->mapToGlobal(QPoint(0, 0)), list->size())));
    // The parent moved down a little: the drawer still leaves the list in view.
    parent.move(parent.x(), parent.y() + 10);
    QTRY_VERIFY(!drawer->frameGeometry().intersects(QRect(list->mapToGlobal(QPoint(0, 0)), list->size())));
    QVERIFY(screen.contains(drawer->frameGeometry()));
}

// Neither window is shown: only the titles are compared.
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
    // Both construction and makeSheet on an existing dialog must give a window-modal top-level
    // window whose parent is the given widget.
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

// QTEST_MAIN creates the application object that these widgets need. The moc include is required
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWindowKinds)
#include "tst_windowkinds.moc"
