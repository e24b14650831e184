// Help > Tutorial on a desktop without a PDF viewer: the program looks for one before it starts the
// desktop's opener, so the message must come at once. Measured on a made-up desktop of 1,000
// applications, none for PDF documents (every desktop file is read: the slowest case), with `xdg-open`
// on the search path, beside the floor of reading the same files whole, in the same loop; then on this
// machine's own desktop. Goal: the message within 500 ms; the first check, cold, is its own row.
#include "BenchSupport.h"
#include "framework/DesktopApplications.h"
#include "framework/ScriptedPrompts.h"
#include "shell/HelpRunner.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int applications = 1000;
constexpr int repetitions = 15;
constexpr double messageGoalMs = 500;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A desktop file as large as a usual one, with translated names, for other kinds of document.
QByteArray desktopFile(int n)
{
    QByteArray entry = "[Desktop Entry]\nType=Application\nName=Application " + QByteArray::number(n) +
                       "\nExec=application" + QByteArray::number(n) + " %F\n";
    for (const char *language : {"de", "fr", "es", "it", "nl", "pt", "sv", "fi", "pl", "cs"})
        entry += "Name[" + QByteArray(language) + "]=Application " + QByteArray::number(n) + "\n";
    entry +=
        "MimeType=image/png;image/jpeg;text/plain;application/x-example-" + QByteArray::number(n) + ";\n";
    entry += "Categories=Utility;\n";
    return entry;
}

// Every desktop file under the folder, read whole: the floor of a check that reads them all.
int readAll(const QString &folder)
{
    int read = 0;
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && !file.readAll().isEmpty())
            ++read;
    }
    return read;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray systemPath = qgetenv("PATH");
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("data/applications"));
    for (int n = 0; n < applications; ++n)
        if (!writeFile(QStringLiteral("%1/application%2.desktop").arg(folder).arg(n), desktopFile(n)))
            return 1;
    QByteArray list = "[Default Applications]\n";
    for (int n = 0; n < 200; ++n)
        list += "application/x-example-" + QByteArray::number(n) + "=application" + QByteArray::number(n) +
                ".desktop;\n";
    const QString tutorialFolder = root.filePath(QStringLiteral("resources"));
    if (!writeFile(root.filePath(QStringLiteral("config/mimeapps.list")), list) ||
        !writeFile(root.filePath(QStringLiteral("bin/xdg-open")), "#!/bin/sh\nexit 0\n") ||
        !QFile::setPermissions(root.filePath(QStringLiteral("bin/xdg-open")),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
        !writeFile(QDir(tutorialFolder).filePath(HelpRunner::tutorialFileName), "%PDF-1.4\n"))
        return 1;

    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config-home"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root.filePath(QStringLiteral("config"))));
    qputenv("PATH", QFile::encodeName(root.filePath(QStringLiteral("bin"))));
    ScriptedPrompts *prompts = ScriptedPrompts::install();

    bench::printLoad("at the start");
    std::printf("Help > Tutorial without a PDF viewer, %d applications on the desktop\n", applications);
    const QList<double> first = bench::samplesMs(
        [&] {
            if (HelpRunner::openTutorial(tutorialFolder) == false)
                std::printf("  the tutorial was not found\n");
        },
        1);
    bench::printRow("first Help > Tutorial, until the message (cold)", first);
    const double cold = first.first();
    bench::printBound("first Help > Tutorial (cold)", messageGoalMs, cold, true,
                      QByteArray::number(cold, 'f', 1) + " ms; goal at most " +
                          QByteArray::number(messageGoalMs) + " ms");
    bool same = prompts->messages().size() == 1;

    QList<double> tutorial;
    QList<double> check;
    QList<double> floor;
    for (int i = 0; i < repetitions; ++i) {
        prompts->shown.clear();
        tutorial += bench::samplesMs([&] { (void)HelpRunner::openTutorial(tutorialFolder); }, 1);
        same = same && prompts->messages().size() == 1 &&
               prompts->messages().first().endsWith(QStringLiteral("Install a PDF viewer, then try again."));
        bool found = true;
        check += bench::samplesMs(
            [&] { found = DesktopApplications::opens(QStringLiteral("application/pdf")); }, 1);
        int read = 0;
        floor += bench::samplesMs([&] { read = readAll(folder); }, 1);
        same = same && !found && read == applications;
    }
    bench::printBeside("Help > Tutorial, until the message", "floor: reading the same desktop files whole",
                       {floor, tutorial}, same, bench::Goal{0, messageGoalMs});
    bench::printRow("the check for a PDF viewer alone", check);

    qputenv("PATH", systemPath);
    for (const char *name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
        qunsetenv(name);
    bool onThisDesktop = false;
    const QList<double> own = bench::samplesMs(
        [&] { onThisDesktop = DesktopApplications::opens(QStringLiteral("application/pdf")); }, repetitions);
    std::printf("This machine's desktop (%s a PDF viewer)\n", onThisDesktop ? "with" : "without");
    bench::printRow("the check for a PDF viewer", own);
    Prompts::install(nullptr);
    return bench::finishReporting();
}
