// The include check of the widget-free libraries, run over sources written for each case.
#include "ScriptRuns.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the check over the listed sources.
ScriptRun runCheck(const QString &sourcesFile)
{
    // runCMakeScript runs the CMake program on the check script, both paths fixed at build time.
    // It passes two NAME=value settings: the folder of widget headers to match against and the
    // list file the test wrote. The returned ScriptRun holds the exit code and the output that the
    // tests search.
    return runCMakeScript(QStringLiteral(TAVELIN_CMAKE), QStringLiteral(TAVELIN_INCLUDE_CHECK),
                          {QStringLiteral("WIDGETS_DIR=" TAVELIN_WIDGETS_HEADERS),
                           QStringLiteral("SOURCES_FILE=") + sourcesFile});
}

} // namespace

// QTest runs each private slot as a test. A slot ending in _data supplies the rows for the slot of
// the same name.
class TestWidgetFreeIncludes : public QObject
{
    Q_OBJECT

private slots:
    void includeLines_data();
    void includeLines();
    void everySourceIsRead();
};

void TestWidgetFreeIncludes::includeLines_data()
{
    // Each row is one source text put into Part.cpp. `caught` says whether the check must refuse
    // it. The refused rows vary only the spelling of a widgets include: folder prefix, lower-case
    // header, quotes, spacing, letter case, and code before it. The accepted rows are Gui headers,
    // project headers, a comment and a string literal.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("caught");

    QTest::newRow("through the module folder") << QByteArray("#include <QtWidgets/QWidget>") << true;
    QTest::newRow("class header") << QByteArray("#include <QWidget>") << true;
    QTest::newRow("quoted") << QByteArray("#include \"QPushButton\"") << true;
    QTest::newRow("lower-case file") << QByteArray("#include <qwidget.h>") << true;
    QTest::newRow("folder and lower-case file") << QByteArray("#include <QtWidgets/qlabel.h>") << true;
    QTest::newRow("the whole module") << QByteArray("#include <QtWidgets>") << true;
    QTest::newRow("through Qt's base folder") << QByteArray("#include <qt6/QtWidgets/QDialog>") << true;
    QTest::newRow("spaces around the hash") << QByteArray("  #  include <QApplication>") << true;
    QTest::newRow("no space before the name") << QByteArray("#include<QLineEdit>") << true;
    QTest::newRow("tab indented") << QByteArray("\t#include <QMessageBox>") << true;
    QTest::newRow("spaces inside the brackets") << QByteArray("#include < QComboBox >") << true;
    QTest::newRow("other letter case") << QByteArray("#include <QTWIDGETS/QWIDGET>") << true;
    QTest::newRow("forwarding header through the folder")
        << QByteArray("#include <QtWidgets/qaction.h>") << true;
    // The include sits on a second line after unrelated code, so the check must not match by
    // position in the file.
    QTest::newRow("after other code on the file's lines")
        << QByteArray("int a; int b[2];\n#include <QMenu>") << true;

    QTest::newRow("Gui class") << QByteArray("#include <QImage>") << false;
    QTest::newRow("Gui through its folder") << QByteArray("#include <QtGui/QPainter>") << false;
    // Bare QAction passes, but the row above refuses QtWidgets/qaction.h. The check therefore goes
    // by the path written, not by the class name alone.
    QTest::newRow("Gui header that Widgets forwards") << QByteArray("#include <QAction>") << false;
    QTest::newRow("project header") << QByteArray("#include \"framework/Canvas.h\"") << false;
    QTest::newRow("commented out") << QByteArray("// #include <QWidget>") << false;
    QTest::newRow("named in a text") << QByteArray("const char *name = \"QWidget\";") << false;
}

void TestWidgetFreeIncludes::includeLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, caught);

    // Each row gets its own temporary folder, removed when `dir` goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("Part.cpp"));
    const QString clean = dir.filePath(QStringLiteral("Clean.h"));
    const QString list = dir.filePath(QStringLiteral("sources.txt"));
    // The row's text sits between an allowed include and a declaration, so the check has to find
    // it in the middle of the file.
    QVERIFY(TestFiles::writeFile(source, "#include <QString>\n" + line + "\nint f();\n"));
    // Clean.h has no widget include and is listed first. The check at the end then shows a failure
    // is pinned to the offending file and not to every file listed.
    QVERIFY(TestFiles::writeFile(clean, "#pragma once\n#include <QList>\n"));
    QVERIFY(TestFiles::writeFile(list, (clean + QLatin1Char('\n') + source + QLatin1Char('\n')).toUtf8()));

    const ScriptRun run = runCheck(list);
    // An exit code of -1 means the script never ran. This keeps "could not start" apart from
    // "found nothing".
    QVERIFY2(run.exitCode != -1, "the check did not run");
    // The exit status and the naming of Part.cpp must both agree with `caught`.
    QCOMPARE(run.exitCode != 0, caught);
    QCOMPARE(run.output.contains(source), caught);
    QVERIFY(!run.output.contains(clean));
}

void TestWidgetFreeIncludes::everySourceIsRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString list = dir.filePath(QStringLiteral("sources.txt"));
    const QString missing = dir.filePath(QStringLiteral("Missing.cpp"));
    // The list names a file that does not exist. The check must fail with a positive code and say
    // it cannot be read, rather than treating the absent file as free of widget includes.
    QVERIFY(TestFiles::writeFile(list, (missing + QLatin1Char('\n')).toUtf8()));

    const ScriptRun run = runCheck(list);
    QVERIFY(run.exitCode > 0);
    QVERIFY2(run.output.contains(missing + QStringLiteral(": cannot be read")), qPrintable(run.output));
}

QTEST_GUILESS_MAIN(TestWidgetFreeIncludes)
#include "tst_widget_free_includes.moc"
