// The application's operations for the windows beneath the shell: installed while the application
// object exists and gone with it, so that no window reaches an object that has been destroyed.
#include "shell/App.h"
#include "window_services/AppOperations.h"

#include <QtTest>
#include <memory>

class TestAppOperations : public QObject
{
    Q_OBJECT
private slots:
    void installedWhileTheApplicationObjectLives();
    void aLaterObjectOutlivesAnEarlierOne();
};

void TestAppOperations::installedWhileTheApplicationObjectLives()
{
    QCOMPARE(app_operations(), nullptr);
    auto application = std::make_unique<App>();
    QCOMPARE(app_operations(), static_cast<AppOperations *>(application.get()));
    QVERIFY(!app_operations()->isQuitting());
    application.reset();
    QCOMPARE(app_operations(), nullptr);
}

void TestAppOperations::aLaterObjectOutlivesAnEarlierOne()
{
    auto first = std::make_unique<App>();
    auto second = std::make_unique<App>();
    first.reset();
    QCOMPARE(app_operations(), static_cast<AppOperations *>(second.get()));
    second.reset();
    QCOMPARE(app_operations(), nullptr);
}

QTEST_MAIN(TestAppOperations)
#include "tst_app_operations.moc"
