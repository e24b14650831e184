// The spelling check of the project's includes, run over a small source tree written for each case.
#include "ScriptRuns.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the include check script through CMake, with SOURCE_DIR pointing at the tree the case
// wrote.
ScriptRun runCheck(const QString &sourceDir)
{
    return runCMakeScript(QStringLiteral(TAVELIN_CMAKE), QStringLiteral(TAVELIN_PROJECT_INCLUDE_CHECK),
                          {QStringLiteral("SOURCE_DIR=") + sourceDir});
}

} // namespace

class TestProjectIncludes : public QObject
{
    Q_OBJECT

private slots:
    void includeLines_data();
    void includeLines();
};

void TestProjectIncludes::includeLines_data()
{
    // Each row is one line placed in a source file, and whether the check must flag that file.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("caught");

    // The quoted form looks beside the including file first, escaping the include folders.
    QTest::newRow("climb to another folder") << QByteArray("#include \"../shell/App.h\"") << true;
    QTest::newRow("bare name beside the file") << QByteArray("#include \"PrintCommand.h\"") << true;
    QTest::newRow("dot step first") << QByteArray("#include \"./shell/App.h\"") << true;
    QTest::newRow("dot step into a folder of its own") << QByteArray("#include \"./x/Y.h\"") << true;
    QTest::newRow("climb inside the path")
        << QByteArray("#include \"shell/../printing/PrintCommand.h\"") << true;
    // As the rows stand, an accepted project include is a quoted path of one folder that exists
    // under src followed by a .h header. Deeper, climbing, absolute, mis-cased or bare names are
    // all flagged.
    QTest::newRow("nested folder") << QByteArray("#include \"shell/inner/App.h\"") << true;
    QTest::newRow("folder the project lacks") << QByteArray("#include \"Shell/App.h\"") << true;
    QTest::newRow("absolute path") << QByteArray("#include \"/tmp/src/shell/App.h\"") << true;
    QTest::newRow("backslash") << QByteArray("#include \"shell\\App.h\"") << true;
    QTest::newRow("not a .h header") << QByteArray("#include \"shell/App.hpp\"") << true;
    QTest::newRow("Qt header in quotes") << QByteArray("#include \"QString\"") << true;
    QTest::newRow("spaces around the hash") << QByteArray("  #  include \"PrintCommand.h\"") << true;
    QTest::newRow("no space before the name") << QByteArray("#include\"PrintCommand.h\"") << true;
    QTest::newRow("include_next") << QByteArray("#include_next \"PrintCommand.h\"") << true;
    QTest::newRow("project header in angle brackets") << QByteArray("#include <shell/App.h>") << true;
    QTest::newRow("climb in angle brackets") << QByteArray("#include <../shell/shell/App.h>") << true;
    QTest::newRow("dot step in angle brackets") << QByteArray("#include <./shell/App.h>") << true;
    QTest::newRow("absolute path in angle brackets") << QByteArray("#include </tmp/src/shell/App.h>") << true;
    // An include whose name is not spelt out cannot be checked for its spelling, so it is flagged.
    QTest::newRow("named by a macro") << QByteArray("#include TAVELIN_HEADER") << true;
    // Here the include comes after a line of other code, so the check must look past the top of
    // the file.
    QTest::newRow("after other code on the file's lines")
        << QByteArray("int a; int b[2];\n#include \"App.h\"") << true;

    // The rows from here on must pass: project headers spelt in full, and library headers in angle
    // brackets with or without a folder.
    QTest::newRow("folder and header") << QByteArray("#include \"shell/App.h\"") << false;
    QTest::newRow("same folder, spelt in full")
        << QByteArray("#include \"printing/PrintCommand.h\"") << false;
    QTest::newRow("with a comment after it") << QByteArray("#include \"shell/App.h\" // the shell") << false;
    QTest::newRow("Qt module") << QByteArray("#include <QtCore>") << false;
    QTest::newRow("Qt class") << QByteArray("#include <QString>") << false;
    QTest::newRow("Qt through its folder") << QByteArray("#include <QtGui/QPainter>") << false;
    QTest::newRow("standard library") << QByteArray("#include <vector>") << false;
    QTest::newRow("system header in a folder") << QByteArray("#include <sys/stat.h>") << false;
    // An include inside a comment or inside a string literal is not a directive and must not be
    // flagged.
    QTest::newRow("commented out") << QByteArray("// #include \"../shell/App.h\"") << false;
    QTest::newRow("named in a text") << QByteArray("const char *name = \"#include \\\"App.h\\\"\";") << false;
}

void TestProjectIncludes::includeLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, caught);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sources = dir.filePath(QStringLiteral("src"));
    const QString source = sources + QStringLiteral("/printing/PrintLayout.cpp");
    const QString clean = sources + QStringLiteral("/shell/App.h");
    // The source file starts with an include that passes and has code after the tested line, so
    // the outcome depends only on that line.
    QVERIFY(TestFiles::writeFile(source, "#include \"printing/PrintLayout.h\"\n" + line + "\nint f();\n"));
    QVERIFY(TestFiles::writeFile(sources + QStringLiteral("/printing/PrintCommand.h"), "#pragma once\n"));
    // A header whose includes all pass; the check must never name it, whatever the case.
    QVERIFY(TestFiles::writeFile(clean,
                                 "#pragma once\n#include \"printing/PrintCommand.h\"\n#include <QList>\n"));

    const ScriptRun run = runCheck(sources);
    // An exit code of -1 is taken to mean that the script never ran, so no verdict can be read
    // from it.
    QVERIFY2(run.exitCode != -1, "the check did not run");
    // A flagged case must both fail the run and name the offending file in its output; a passing
    // case must do neither.
    QCOMPARE(run.exitCode != 0, caught);
    QVERIFY2(run.output.contains(source) == caught, qPrintable(run.output));
    QVERIFY(!run.output.contains(clean));
}

QTEST_GUILESS_MAIN(TestProjectIncludes)
#include "tst_project_includes.moc"
