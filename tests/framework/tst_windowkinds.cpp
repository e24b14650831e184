#include "framework/Drawer.h"
#include "framework/FloatingWindow.h"
#include "framework/Sheet.h"

#include <QTest>

class TestWindowKinds : public QObject
{
    Q_OBJECT

private slots:
    void placeFor_data();
    void placeFor();
    void drawerFollowsItsParent();
    void drawerKeepsItsOwnTitle();
    void floatingWindowIsATool();
    void sheetIsModalForItsWindowOnly();
};

void TestWindowKinds::placeFor_data()
{
    QTest::addColumn<QRect>("parent");
    QTest::addColumn<QSize>("drawer");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("40 pixels shorter") << QRect(100, 100, 627, 525) << QSize(533, 485) << QPoint(727, 120);
    QTest::newRow("same height") << QRect(0, 0, 300, 200) << QSize(100, 200) << QPoint(300, 0);
    QTest::newRow("taller drawer") << QRect(10, 50, 300, 200) << QSize(100, 260) << QPoint(310, 20);
}

void TestWindowKinds::placeFor()
{
    QFETCH(QRect, parent);
    QFETCH(QSize, drawer);
    QFETCH(QPoint, place);
    QCOMPARE(Drawer::placeFor(parent, drawer), place);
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
        return Drawer::placeFor(parent.frameGeometry(), drawer->frameGeometry().size());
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
