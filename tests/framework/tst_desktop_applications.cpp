// Whether the desktop has an application for a kind of document, from desktop files and association
// lists laid out on a made-up desktop, as the desktop's opener would find them.
#include "StandInDesktop.h"
#include "framework/DesktopApplications.h"

#include <QtTest>

namespace {

// Every entry gets the same Name and Exec lines, and the given keys follow them in the Desktop
// Entry group.
QByteArray entry(const QByteArray &keys)
{
    return "[Desktop Entry]\nName=Viewer\nExec=viewer %f\n" + keys + "\n";
}

// A layout of the desktop: file (relative to its root) and content; "exe:name" makes a program.
using Layout = QList<QPair<QString, QByteArray>>;

} // namespace

// Registering Layout lets QTest carry it as a column value.
Q_DECLARE_METATYPE(Layout)

class TestDesktopApplications : public QObject
{
    Q_OBJECT
private slots:
    void opens_data();
    void opens();
};

// Each row lays out files on a StandInDesktop and states whether application/pdf should then have
// an application. MimeType matching ignores letter case and accepts the type's alias. Hidden=true,
// Type=Link or a TryExec program missing from the search path rules an entry out.
void TestDesktopApplications::opens_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("found");

    const QString app = QStringLiteral("data/applications/");
    QTest::newRow("no applications") << Layout{} << false;
    QTest::newRow("a viewer of the type")
        << Layout{{app + "viewer.desktop", entry("Type=Application\nMimeType=image/png;application/pdf;")}}
        << true;
    QTest::newRow("the type in other letter case")
        << Layout{{app + "viewer.desktop", entry("MimeType=Application/PDF")}} << true;
    QTest::newRow("an alias of the type")
        << Layout{{app + "viewer.desktop", entry("MimeType=application/x-pdf;")}} << true;
    // application/pdfx shows that the match is on the whole type, not on a prefix.
    QTest::newRow("only other types")
        << Layout{{app + "viewer.desktop", entry("MimeType=image/png;application/pdfx;")}} << false;
    // The MimeType line sits in an action group, and the Desktop Entry group after it has no
    // MimeType, so the type is not offered.
    QTest::newRow("the type in another group")
        << Layout{{app + "viewer.desktop", "[Desktop Action x]\nMimeType=application/pdf;\n" + entry("")}}
        << false;
    QTest::newRow("hidden") << Layout{{app + "viewer.desktop",
                                       entry("MimeType=application/pdf;\nHidden=true")}}
                            << false;
    QTest::newRow("a link, not an application")
        << Layout{{app + "viewer.desktop", entry("Type=Link\nMimeType=application/pdf;")}} << false;
    QTest::newRow("TryExec program missing")
        << Layout{{app + "viewer.desktop", entry("MimeType=application/pdf;\nTryExec=viewer")}} << false;
    QTest::newRow("TryExec program on the search path")
        << Layout{{app + "viewer.desktop", entry("MimeType=application/pdf;\nTryExec=viewer")},
                  {"exe:viewer", {}}}
        << true;
    QTest::newRow("in a subfolder") << Layout{{app + "kde/viewer.desktop",
                                               entry("MimeType=application/pdf;")}}
                                    << true;
    QTest::newRow("the user's own") << Layout{{"home/applications/viewer.desktop",
                                               entry("MimeType=application/pdf")}}
                                    << true;
    // A user file with the same name replaces the system's file, and here it hides it.
    QTest::newRow("the user's own hides the system's")
        << Layout{{app + "viewer.desktop", entry("MimeType=application/pdf;")},
                  {"home/applications/viewer.desktop", entry("MimeType=application/pdf;\nHidden=true")}}
        << false;
    // An association list can name an application for the type even when its own MimeType lacks
    // it, provided the named file exists and is not hidden.
    QTest::newRow("a default of the association list")
        << Layout{{app + "viewer.desktop", entry("MimeType=image/png;")},
                  {"config/mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop;\n"}}
        << true;
    // The absent gone.desktop is skipped and the next entry, viewer.desktop, is found.
    QTest::newRow("an association added by the user")
        << Layout{{app + "viewer.desktop", entry("")},
                  {"config-home/mimeapps.list",
                   "[Added Associations]\napplication/pdf=gone.desktop;viewer.desktop;\n"}}
        << true;
    QTest::newRow("the current desktop's list")
        << Layout{{app + "viewer.desktop", entry("")},
                  {"config/other-mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop\n"}}
        << true;
    QTest::newRow("a list in the applications folder")
        << Layout{{app + "viewer.desktop", entry("")},
                  {app + "mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop\n"}}
        << true;
    QTest::newRow("a default whose desktop file is gone")
        << Layout{{"config/mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop;\n"}}
        << false;
    QTest::newRow("a default that is hidden")
        << Layout{{app + "viewer.desktop", entry("Hidden=true")},
                  {"config/mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop;\n"}}
        << false;
    QTest::newRow("another type's default")
        << Layout{{app + "viewer.desktop", entry("")},
                  {"config/mimeapps.list", "[Default Applications]\nimage/png=viewer.desktop;\n"}}
        << false;
    // A folder whose name ends in .desktop is not read as an entry.
    QTest::newRow("a folder named like a desktop file")
        << Layout{{app + "viewer.desktop/x", entry("MimeType=application/pdf;")}} << false;
}

void TestDesktopApplications::opens()
{
    QFETCH(Layout, layout);
    QFETCH(bool, found);
    StandInDesktop desktop;
    // A name starting with "exe:" becomes a program named by the rest; any other name is written
    // as a file, and a failed setup fails the row before the query.
    for (const auto &[file, content] : layout) {
        if (file.startsWith(QLatin1String("exe:")))
            QVERIFY(desktop.program(file.mid(4)));
        else
            QVERIFY(desktop.write(file, content));
    }
    QCOMPARE(DesktopApplications::opens(QStringLiteral("application/pdf")), found);
}

// QTEST_GUILESS_MAIN runs the test without a GUI application, since no widget is made.
QTEST_GUILESS_MAIN(TestDesktopApplications)
#include "tst_desktop_applications.moc"
