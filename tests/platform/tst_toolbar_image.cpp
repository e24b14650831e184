/*
 * Tests how toolbar items and the Core Graphics wrappers turn pictures, PNG bytes, files and theme
 * icons into images, and that each path releases what it creates. init records the runtime's live
 * object count and cleanup requires the same count after each test. A leaked or doubly released
 * reference therefore fails the test that caused it. itemImage() reads an item's current image
 * handle so tests can compare it before and after a change.
 */
#include "TestFiles.h"
#include "platform/CFData.h"
#include "platform/CFException.h"
#include "platform/CGDataProvider.h"
#include "platform/CGImage.h"
#include "platform/HIToolbarItem.h"
#include "platform/HIToolbarModule.h"
#include "platform/PlatformToolbarItem.h"
#include "platform/QuartzRuntime.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A transparent picture with one red row at height / 2. For 32 by 32 that is row 16, which the PNG
// test samples at (3, 16), while (3, 3) stays fully transparent.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int x = 0; x < width; ++x)
        image.setPixelColor(x, height / 2, Qt::red);
    return image;
}

// Returns the handle stored in the item's body without retaining it, so it is only good while the
// item lives and keeps that image.
CFTypeRef itemImage(const HIToolbarItem &item)
{
    return HIToolbarItemGetBody(item.Handle())->image;
}

} // namespace

class TestToolbarImage : public QObject
{
    Q_OBJECT

private slots:
    void init() { liveBefore = CFRuntimeLiveObjectCount(); }
    void cleanup() { QCOMPARE(CFRuntimeLiveObjectCount(), liveBefore); }

    void systemIconFromTheTheme_data()
    {
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("set");
        // Only creator "macs" with type "fldr" is expected to replace the image; the other rows
        // expect the earlier image handle to stay.
        QTest::newRow("folder icon the theme has") << "macs"
                                                   << "fldr" << true;
        QTest::newRow("icon the theme lacks") << "macs"
                                              << "trsh" << false;
        QTest::newRow("type with no icon") << "macs"
                                           << "zzzz" << false;
        QTest::newRow("other creator") << "Tvln"
                                       << "fldr" << false;
    }
    void systemIconFromTheTheme()
    {
        QFETCH(QString, creator);
        QFETCH(QString, type);
        QFETCH(bool, set);
        // A theme of one icon, "folder", drawn in blue.
        QTemporaryDir themes;
        const QString theme = themes.filePath(QStringLiteral("fixture"));
        QVERIFY(QDir().mkpath(theme + QStringLiteral("/32x32/places")));
        QVERIFY(TestFiles::writeFile(theme + QStringLiteral("/index.theme"),
                                     "[Icon Theme]\nName=fixture\nDirectories=32x32/places\n\n"
                                     "[32x32/places]\nSize=32\nType=Fixed\n"));
        QImage blue(32, 32, QImage::Format_ARGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(theme + QStringLiteral("/32x32/places/folder.png")));
        const QStringList oldPaths = QIcon::themeSearchPaths();
        const QString oldTheme = QIcon::themeName();
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("fixture"));

        HIToolbarItem item(QStringLiteral("org.tavelin.test.icon"));
        item.SetImage(picture(32, 32));
        const CFTypeRef before = itemImage(item);
        item.SetImageFromIcon(creator, type);
        const CFTypeRef after = itemImage(item);
        // The handle changes only when an icon was found; a failed lookup leaves the previous
        // image in place.
        QCOMPARE(after != before, set);
        if (set)
            QCOMPARE(CGImageGetQImage(after).pixelColor(16, 16), QColor(Qt::blue));

        // Restores the global theme settings so later rows and tests do not resolve icons against
        // the temporary directory, which is removed when themes goes out of scope.
        QIcon::setThemeName(oldTheme);
        QIcon::setThemeSearchPaths(oldPaths);
    }

    void pictureBecomesPngBytesInMemory()
    {
        const QStringList before = QDir::temp().entryList(QDir::Files);
        const QByteArray png = HIToolbarModule::AsMemoryBlock(picture(32, 32));
        QCOMPARE(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        // An unchanged temp directory listing shows the conversion works in memory and writes no
        // file.
        QCOMPARE(QDir::temp().entryList(QDir::Files), before);
        QImage back;
        QVERIFY(back.loadFromData(png, "PNG"));
        QCOMPARE(back.size(), QSize(32, 32));
        QCOMPARE(back.pixelColor(3, 16), QColor(Qt::red));
        QCOMPARE(back.pixelColor(3, 3).alpha(), 0);
        QVERIFY_THROWS_EXCEPTION(NilObjectException, HIToolbarModule::AsMemoryBlock(QImage()));
    }

    void fileBytes()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath(QStringLiteral("empty"));
        QVERIFY(TestFiles::writeFile(empty, QByteArray()));
        // An empty file yields an empty block, while a missing path or an empty path throws.
        QCOMPARE(HIToolbarModule::AsMemoryBlock(empty).size(), 0);
        QVERIFY_THROWS_EXCEPTION(NilObjectException, HIToolbarModule::AsMemoryBlock(dir.filePath("missing")));
        QVERIFY_THROWS_EXCEPTION(NilObjectException, HIToolbarModule::AsMemoryBlock(QString()));
    }

    void wrappersReleaseTheirReferenceOnce()
    {
        const CFData data(HIToolbarModule::AsMemoryBlock(picture(30, 28)));
        const CFTypeRef provider = CGDataProviderCreateWithCFData(data.Handle());
        const CFTypeRef image = CGImageCreateWithPNGDataProvider(provider, nullptr, false, 0);
        QVERIFY(provider != 0 && image != 0);
        {
            // The wrapper takes over the creation reference instead of adding one, which is why
            // the image is no longer live once it goes out of scope.
            const CGImage wrapper(image);
            QCOMPARE(wrapper.Handle(), image);
            QCOMPARE(wrapper.Width(), 30);
            QCOMPARE(wrapper.Height(), 28);
            QCOMPARE(wrapper.BitsPerPixel(), 32);
            QCOMPARE(wrapper.BitsPerComponent(), 8);
            QVERIFY(!wrapper.IsMask());
            const auto own = wrapper.DataProvider();
            QCOMPARE(own->Handle(), provider);
            // Three references: the one from creation, the image's hold on its provider, and the
            // one own carries; leaving the block drops the last two, which leaves 1.
            QCOMPARE(CFGetRetainCount(provider), 3);
        }
        QVERIFY(!CFRuntimeIsLive(image));
        QCOMPARE(CFGetRetainCount(provider), 1);
        {
            const CGDataProvider wrapper(provider);
            QCOMPARE(wrapper.Handle(), provider);
        }
        QVERIFY(!CFRuntimeIsLive(provider));
    }

    void providerOutlivesItsDataWrapper()
    {
        std::unique_ptr<CGDataProvider> provider;
        {
            const CFData data(HIToolbarModule::AsMemoryBlock(picture(8, 8)));
            // The provider must keep its own reference to the bytes, since the CFData wrapper is
            // destroyed at the end of this block, before the image is decoded.
            provider = std::make_unique<CGDataProvider>(data);
        }
        const CGImage image(CGImageCreateWithPNGDataProvider(provider->Handle(), nullptr, false, 0));
        // The image keeps the provider alive, so reading the width after the wrapper's reset still
        // gives 8.
        provider.reset();
        QCOMPARE(image.Width(), 8);
    }

    void bytesThatAreNoPngMakeNoImage()
    {
        const CFData data(QByteArray("GIF89a not a png"));
        const CGDataProvider provider(data);
        // A provider accepts any bytes; only decoding as PNG rejects them and returns 0.
        QVERIFY(provider.Handle() != 0);
        QCOMPARE(CGImageCreateWithPNGDataProvider(provider.Handle(), nullptr, false, 0), CFTypeRef(0));
        // A wrapper around 0 reports zero width and no provider instead of failing.
        const CGImage none(0);
        QCOMPARE(none.Width(), 0);
        QVERIFY(!none.DataProvider());
    }

    void itemTakesThePictureAsItsImage()
    {
        HIToolbarItem item(QStringLiteral("test.toolbar.image"));
        item.SetImage(picture(30, 28));
        const CFTypeRef image = itemImage(item);
        QCOMPARE(CGImageGetWidth(image), 30);
        QCOMPARE(CGImageGetHeight(image), 28);
        // A count of 1 means the item holds the only reference, with none left over from the
        // conversion.
        QCOMPARE(CFGetRetainCount(image), 1);
    }

    void failedImageLeavesTheItemUsable()
    {
        HIToolbarItem item(QStringLiteral("test.toolbar.image"));
        item.SetImage(picture(32, 32));
        const CFTypeRef before = itemImage(item);
        QVERIFY_THROWS_EXCEPTION(NilObjectException, item.SetImage(QImage()));
        QCOMPARE(itemImage(item), before);

        QTemporaryDir dir;
        const QString notPng = dir.filePath(QStringLiteral("icon.gif"));
        QVERIFY(TestFiles::writeFile(notPng, "GIF89a"));
        // Unlike an empty picture or a missing file, a file that is not PNG does not throw and
        // keeps the previous image.
        item.SetImageFromFile(notPng);
        QCOMPARE(itemImage(item), before);
        QVERIFY_THROWS_EXCEPTION(NilObjectException, item.SetImageFromFile(dir.filePath("missing.png")));

        item.Caption(QStringLiteral("Still here"));
        QCOMPARE(item.Caption(), QStringLiteral("Still here"));
    }

    void imageFromPngFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("icon.png"));
        QVERIFY(picture(16, 12).save(path, "PNG"));
        HIToolbarItem item(QStringLiteral("test.toolbar.file"));
        item.SetImageFromFile(path);
        QCOMPARE(CGImageGetWidth(itemImage(item)), 16);
    }

private:
    CFIndex liveBefore = 0;
};

QTEST_MAIN(TestToolbarImage)
#include "tst_toolbar_image.moc"
