/*
 * Opens a file with the desktop's application through a replaceable hand-over, else xdg-open, else
 * QDesktopServices. A hand-over installed with setOpener answers at once. Otherwise a given MIME
 * type is checked against DesktopApplications first, and xdg-open runs as a child process whose
 * exit is awaited from the event loop. Each launch is counted in pending() until it finishes or
 * fails to start.
 */
#include "framework/DesktopDocument.h"

#include "framework/DesktopApplications.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Function-local static, so it exists from first use; it stays empty until setOpener installs a
// hand-over.
std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> installed;
    return installed;
}

// Launched processes not yet reported: launch raises it before start, and finish lowers it exactly
// once per process.
int &pending()
{
    static int count = 0;
    return count;
}

// The desktop's opener started on the file. It may find no program for the file only after it has
// started, so its exit status is awaited from the event loop and a failure reported then.
void launch(const QString &program, const QString &path, std::function<void()> failed)
{
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments({path});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto finish = [process, failed = std::move(failed)](bool opened) {
        // Reported once: a crash is both an error and a finish.
        if (process->property("reported").toBool())
            return;
        process->setProperty("reported", true);
        --pending();
        process->deleteLater();
        if (!opened && failed)
            failed();
    };
    QObject::connect(process, &QProcess::finished, process, [finish](int code, QProcess::ExitStatus status) {
        finish(status == QProcess::NormalExit && code == 0);
    });
    // Other errors are left to finished; a process that never started emits no finished, so this
    // is its only report.
    QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(false);
    });
    ++pending();
    process->start();
}

} // namespace

DesktopDocument::Result DesktopDocument::open(const QString &path, std::function<void()> failedLater,
                                              const QString &mimeType)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return Result::NotFound;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    // A replaced hand-over bypasses both the MIME check and xdg-open; its bool maps to Opened or
    // Failed.
    if (opener())
        return opener()(url) ? Result::Opened : Result::Failed;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // The MIME check comes before any launch, so a missing application is reported synchronously;
    // whether xdg-open exists only chooses between the two results.
    if (!mimeType.isEmpty() && !DesktopApplications::opens(mimeType))
        return program.isEmpty() ? Result::NoOpenerNorApplication : Result::NoApplication;
    if (!program.isEmpty()) {
        launch(program, info.absoluteFilePath(), std::move(failedLater));
        return Result::Opened;
    }
    // Without xdg-open, QDesktopServices answers directly and failedLater is never called on this
    // path.
    return QDesktopServices::openUrl(url) ? Result::Opened : Result::NoOpener;
}

int DesktopDocument::pendingLaunches()
{
    return pending();
}

void DesktopDocument::setOpener(std::function<bool(const QUrl &)> replacement)
{
    opener() = std::move(replacement);
}
