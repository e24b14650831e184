/*
 * Tests URL wrappers built from paths, strings and file references, and bundle wrappers over both
 * the running program's own bundle and a fixture folder written under a temporary directory.
 * initTestCase lays out that folder once, with an Info.plist, resources, a localized strings
 * table, executables and a PlugIns folder, and later tests open it through
 * CFBundle::FromFolderItem. The method helper turns a thrown exception into a short label so each
 * error case compares as one string. As in the other runtime tests, init and cleanup require the
 * live object count to end where it started.
 */
#include "PlistFiles.h"
#include "TestFiles.h"

#include "platform/CFArray.h"
#include "platform/CFBundle.h"
#include "platform/CFBundleRuntime.h"
#include "platform/CFException.h"
#include "platform/CFString.h"
#include "platform/CFURL.h"
#include "platform/CoreFoundation.h"
#include "platform/FSRef.h"
#include "platform/FSRefException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Catch clauses are tried in order, so a CFNilObjectException is labelled with its method and
// class before the general NilObjectException clause can take it; any other exception type
// propagates and fails the test, and "none" means nothing was thrown.
QString method(const std::function<void()> &call)
{
    try {
        call();
    } catch (const CFNilObjectException &e) {
        return e.MethodName + QLatin1Char('/') + e.ClassName;
    } catch (const NilObjectException &) {
        return QStringLiteral("NilObjectException");
    } catch (const FSRefException &e) {
        return QStringLiteral("FSRefException %1").arg(e.Error());
    }
    return QStringLiteral("none");
}

} // namespace

// URLs over paths and file references, and bundles: the program's own and a fixture folder.
class TestCFBundle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program's own bundle and what it read live for the whole run.
        QVERIFY(CFBundleGetMainBundle() != 0);
        QVERIFY(dir.isValid());
        // The canonical path has links resolved, so the paths the bundle returns are compared
        // against a resolved root.
        root = QDir(dir.path()).canonicalPath() + QStringLiteral("/Fixture App");
        // This Info.plist in Resources supplies the identifier, version, package type, creator and
        // executable name that fixtureBundleLookUps checks.
        QVERIFY(TestFiles::writeFile(
            root + "/Resources/Info.plist",
            PlistFiles::withoutDocType(
                "\t<key>CFBundleIdentifier</key>\n\t<string>org.example.fixture</string>\n"
                "\t<key>CFBundleVersion</key>\n\t<string>81.2.3b4</string>\n"
                "\t<key>CFBundlePackageType</key>\n\t<string>APPL</string>\n"
                "\t<key>CFBundleSignature</key>\n\t<string>Fixt</string>\n"
                "\t<key>CFBundleExecutable</key>\n\t<string>fixture</string>\n")));
        QVERIFY(TestFiles::writeFile(root + "/Resources/grid.png", "png"));
        QVERIFY(TestFiles::writeFile(root + "/Resources/list.txt", "a"));
        QVERIFY(TestFiles::writeFile(root + "/Resources/notes.txt", "b"));
        QVERIFY(TestFiles::writeFile(root + "/Resources/sub/inner.txt", "c"));
        QVERIFY(TestFiles::writeFile(
            root + "/Resources/en.lproj/Main.strings",
            PlistFiles::withoutDocType("\t<key>greeting</key>\n\t<string>Hello</string>\n")));
        // The main executable and a helper sit in bin; only the helper is given owner execute
        // permission here.
        QVERIFY(TestFiles::writeFile(root + "/bin/fixture", "#!/bin/sh\n"));
        QVERIFY(TestFiles::writeFile(root + "/bin/helper", "#!/bin/sh\n"));
        QFile::setPermissions(root + "/bin/helper", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The plug-in names mix letter case, a non-matching extension, dot-prefixed names and an
        // extensionless file, for the two plugins rows.
        for (const char *name :
             {"one.plugin", "two.PLUGIN", "plugin.txt", ".hidden.plugin", ".dotfile", "other"})
            QVERIFY(TestFiles::writeFile(root + "/PlugIns/" + QLatin1String(name), "x"));
    }
    void init() { liveBefore = CFRuntimeLiveObjectCount(); }
    void cleanup() { QCOMPARE(CFRuntimeLiveObjectCount(), liveBefore); }

    void urlStrings_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isDirectory");
        QTest::addColumn<QString>("string");
        // Each row gives a path, whether it names a folder, and the expected URL string: folders
        // get a trailing slash, space, percent and non-ASCII characters are percent-encoded as
        // UTF-8 bytes, and .. segments are resolved.
        QTest::newRow("file") << "/tmp/a.txt" << false << "file:///tmp/a.txt";
        QTest::newRow("folder gets a slash") << "/tmp/folder" << true << "file:///tmp/folder/";
        QTest::newRow("space and percent") << "/tmp/a b%c" << false << "file:///tmp/a%20b%25c";
        QTest::newRow("non-ASCII") << QStringLiteral("/tmp/caf\u00e9") << false << "file:///tmp/caf%C3%A9";
        QTest::newRow("dots cleaned") << "/tmp/x/../y" << false << "file:///tmp/y";
    }
    void urlStrings()
    {
        QFETCH(QString, path);
        QFETCH(bool, isDirectory);
        std::shared_ptr<CFString> string;
        {
            const CFURL url(path, 0, isDirectory);
            const CFString cfPath(path);
            // The same path given as a CFString must produce an equal URL.
            const CFURL same(&cfPath, 0, isDirectory);
            QVERIFY(url.Equals(&same));
            string = url.GetString();
        }
        // The string outlives the URL it came from.
        QTEST(string->Value(), "string");
    }

    void urlConstructionErrors()
    {
        // An empty path, and "a:b" with a second argument of 1, are refused by the constructor; a
        // null CFString gives the general NilObjectException and a null FSRef a Constructor fault;
        // a path to nothing fails while making the file reference, with error 2.
        QCOMPARE(method([] { CFURL(QString(), 0, false); }), QStringLiteral("Constructor/CFURL"));
        QCOMPARE(method([] { CFURL(QStringLiteral("a:b"), 1, false); }), QStringLiteral("Constructor/CFURL"));
        QCOMPARE(method([] { CFURL(static_cast<const CFString *>(nullptr), 0, false); }),
                 QStringLiteral("NilObjectException"));
        QCOMPARE(method([] { CFURL(static_cast<const FSRef *>(nullptr)); }),
                 QStringLiteral("Constructor/CFURL"));
        QCOMPARE(method([] { CFURL::FromFolderItem(QStringLiteral("/no/such/item")); }),
                 QStringLiteral("FSRefException 2"));
    }

    void pathReferenceAndItemRoundTrips()
    {
        const QString file = root + "/Resources/list.txt";
        const auto url = CFURL::FromFolderItem(file);
        // The URL string must match QUrl's fully encoded form for the same local file.
        QCOMPARE(url->GetString()->Value(), QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
        QCOMPARE(url->GetFolderItem(), file);
        const auto reference = url->GetFSRef();
        QVERIFY(reference);
        // Going back from the file reference must give an equal URL whose string conversion is the
        // original path.
        const CFURL again(reference.get());
        QVERIFY(again.Equals(url.get()));
        QCOMPARE(QString(again), file);

        const auto folder = CFURL::FromFolderItem(root + "/Resources");
        // An existing folder is found to be one, so its URL ends with a slash.
        QVERIFY(folder->GetString()->Value().endsWith(QLatin1String("/Resources/")));

        const CFURL nowhere(QStringLiteral("/no/such/item"), 0, false);
        // A URL to a missing item can be built, but it yields no file reference, and asking for
        // its path throws.
        QVERIFY(!nowhere.GetFSRef());
        QCOMPARE(method([&] { nowhere.GetFolderItem(); }), QStringLiteral("NilObjectException"));
    }

    void fixtureBundleLookUps()
    {
        const auto bundle = CFBundle::FromFolderItem(root);
        QCOMPARE(bundle->GetLocation(), root);
        QCOMPARE(bundle->GetResourceFolder(), root + "/Resources");
        // The executable is found under bin by the CFBundleExecutable name.
        QCOMPARE(bundle->GetExecutable(), root + "/bin/fixture");
        const CFString helper(QStringLiteral("helper"));
        const CFString missing(QStringLiteral("missing"));
        QCOMPARE(bundle->GetAuxiliaryExecutable(&helper), root + "/bin/helper");
        // A name with no file in bin, or a null name, gives an empty string instead of throwing.
        QCOMPARE(bundle->GetAuxiliaryExecutable(&missing), QString());
        QCOMPARE(bundle->GetAuxiliaryExecutable(nullptr), QString());
        // The fixture gives no shared support folder or development region, so both come back
        // empty.
        QCOMPARE(bundle->GetSharedSupportFolder(), QString());
        QCOMPARE(bundle->GetIdentifier(), QStringLiteral("org.example.fixture"));
        QCOMPARE(bundle->GetDevelopmentRegion(), QString());
        QString type, creator;
        // Type and creator come back through the two reference arguments, from CFBundlePackageType
        // and CFBundleSignature.
        bundle->GetPackageInfo(type, creator);
        QCOMPARE(type, QStringLiteral("APPL"));
        QCOMPARE(creator, QStringLiteral("Fixt"));
        // 81 in BCD has the top bit set.
        QCOMPARE(bundle->GetVersionNumber(), qint32(0x81236004));
    }

    void namedResources()
    {
        const auto bundle = CFBundle::FromFolderItem(root);
        QCOMPARE(bundle->GetNamedResource(QStringLiteral("grid"), QStringLiteral("png")),
                 root + "/Resources/grid.png");
        QCOMPARE(
            bundle->GetNamedResource(QStringLiteral("inner"), QStringLiteral("txt"), QStringLiteral("sub")),
            root + "/Resources/sub/inner.txt");
        // A missing resource, and a name that climbs out of Resources with .., both fail in the
        // CFObject constructor, while a null name is refused by the bundle lookup itself.
        QCOMPARE(method([&] { bundle->GetNamedResource(QStringLiteral("absent"), QStringLiteral("png")); }),
                 QStringLiteral("Constructor/CFObject"));
        QCOMPARE(method([&] { bundle->GetNamedResource(QStringLiteral("../../x"), QStringLiteral("png")); }),
                 QStringLiteral("Constructor/CFObject"));
        const CFString png(QStringLiteral("png"));
        QCOMPARE(method([&] { bundle->GetNamedResource(nullptr, &png); }),
                 QStringLiteral("GetNamedResourceInDirectory/CFBundle"));
    }

    void resourcesOfType()
    {
        const auto bundle = CFBundle::FromFolderItem(root);
        // Without a subfolder only files directly in Resources match, so sub/inner.txt appears
        // only when sub is named.
        QCOMPARE(bundle->GetResourcesOfType(QStringLiteral("txt")),
                 (QStringList{root + "/Resources/list.txt", root + "/Resources/notes.txt"}));
        QCOMPARE(bundle->GetResourcesOfType(QStringLiteral("txt"), QStringLiteral("sub")),
                 QStringList{root + "/Resources/sub/inner.txt"});
        QCOMPARE(bundle->GetResourcesOfType(QStringLiteral("gif")), QStringList());
        // The CFString overload gives null for a null type and otherwise an array, here of the two
        // top-level text files.
        QVERIFY(!bundle->GetResourcesOfType(static_cast<const CFString *>(nullptr)));
        const CFString txt(QStringLiteral("txt"));
        QCOMPARE(bundle->GetResourcesOfType(&txt)->Count(), 2);
    }

    void plugins_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("names");
        // Extension matching ignores case; an empty extension lists every entry except those whose
        // names start with a dot.
        QTest::newRow("by extension, any case") << "plugin" << QStringList{"one.plugin", "two.PLUGIN"};
        QTest::newRow("all but hidden dot names")
            << "" << QStringList{"one.plugin", "other", "plugin.txt", "two.PLUGIN"};
    }
    void plugins()
    {
        QFETCH(QString, extension);
        QFETCH(QStringList, names);
        const auto bundle = CFBundle::FromFolderItem(root);
        QStringList found;
        for (const QString &item : bundle->GetPlugins(extension))
            found.append(QFileInfo(item).fileName());
        // Both lists are sorted the same way, so the comparison does not depend on the order the
        // bundle returns.
        found.sort(Qt::CaseInsensitive);
        names.sort(Qt::CaseInsensitive);
        QCOMPARE(found, names);
    }

    void localizedStrings()
    {
        const auto bundle = CFBundle::FromFolderItem(root);
        const CFString key(QStringLiteral("greeting")), other(QStringLiteral("other"));
        const CFString table(QStringLiteral("Main")), fallback(QStringLiteral("Fallback"));
        // A found key gives its value; a missing key gives the fallback when one is passed as the
        // middle argument, else the key itself; a null key or table gives null.
        QCOMPARE(bundle->GetLocalizedString(&key, &table)->Value(), QStringLiteral("Hello"));
        QCOMPARE(bundle->GetLocalizedString(&other, &fallback, &table)->Value(), QStringLiteral("Fallback"));
        QCOMPARE(bundle->GetLocalizedString(&other, &table)->Value(), QStringLiteral("other"));
        QVERIFY(!bundle->GetLocalizedString(nullptr, &table));
        QVERIFY(!bundle->GetLocalizedString(&key, nullptr));
    }

    void theProgramsOwnBundle()
    {
        // Building the main bundle wrapper repeatedly must give the same identifier each time and,
        // by the cleanup check, leave nothing extra alive.
        for (int i = 0; i < 3; ++i) {
            const CFBundle main;
            QCOMPARE(main.GetIdentifier(), QStringLiteral("org.tavelin.Tavelin"));
        }
        const CFBundle main;
        QString type, creator;
        main.GetPackageInfo(type, creator);
        QCOMPARE(type, QStringLiteral("APPL"));
        QCOMPARE(creator, QStringLiteral("Tvln"));
        // The resource folder is expected at ../Resources relative to the executable's folder.
        QCOMPARE(main.GetResourceFolder(),
                 QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Resources"));
        QCOMPARE(main.GetExecutable(), QCoreApplication::applicationFilePath());
        QVERIFY(main.GetVersionNumber() != 0);
        const CFString identifier(QStringLiteral("org.tavelin.Tavelin"));
        // Looking the bundle up by its identifier gives a wrapper equal to the main one.
        const CFBundle byIdentifier(&identifier);
        QVERIFY(byIdentifier.Equals(&main));
        const CFString unknown(QStringLiteral("org.example.none"));
        // An unknown identifier and a null CFString are both Constructor faults, a null URL is the
        // general NilObjectException, and an empty folder path fails with file-reference error 2.
        QCOMPARE(method([&] { CFBundle{&unknown}; }), QStringLiteral("Constructor/CFBundle"));
        QCOMPARE(method([] { CFBundle{static_cast<const CFString *>(nullptr)}; }),
                 QStringLiteral("Constructor/CFBundle"));
        QCOMPARE(method([] { CFBundle{static_cast<const CFURL *>(nullptr)}; }),
                 QStringLiteral("NilObjectException"));
        QCOMPARE(method([] { CFBundle::FromFolderItem(QString()); }), QStringLiteral("FSRefException 2"));
        const CFString symbol(QStringLiteral("kCFBooleanTrue"));
        // The test expects 0 for this symbol name from the main bundle.
        QCOMPARE(main.GetDataPointerForNameAsInteger(&symbol), quintptr(0));
        // A raw bundle handle is rewrapped by kind as a CFBundle.
        QVERIFY(std::dynamic_pointer_cast<CFBundle>(
            CoreFoundation::CreateObjectFromReference(main.Handle(), true)));
    }

    void versionNumbers_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<quint32>("packed");
        // As the rows show, the first byte holds the major version in BCD, the next the minor and
        // bug-fix digits as two nibbles, then a stage byte (0x20 d, 0x40 a, 0x60 b, 0x80 final),
        // then the revision, so "2.1d7" packs as 02 10 20 07; text that does not parse gives 0, as
        // does revision 300, which cannot fit in the last byte.
        QTest::newRow("1.0.0") << "1.0.0" << 0x01008000u;
        QTest::newRow("12.3") << "12.3" << 0x12308000u;
        QTest::newRow("development") << "2.1d7" << 0x02102007u;
        QTest::newRow("alpha") << "1a1" << 0x01004001u;
        QTest::newRow("not a version") << "one" << 0u;
        QTest::newRow("revision too large") << "1.0b300" << 0u;
    }
    void versionNumbers()
    {
        QFETCH(QString, version);
        QTEST(CFBundleVersionNumberFromString(version), "packed");
    }

private:
    QTemporaryDir dir;
    QString root;
    CFIndex liveBefore = 0;
};

QTEST_GUILESS_MAIN(TestCFBundle)
#include "tst_cfbundle.moc"
