#include "ScriptRuns.h"

#include <QProcess>

// Runs cmake in script mode and returns its exit code and merged output; a failed start or crash
// returns the default run, exit code -1.
ScriptRun runCMakeScript(const QString &cmake, const QString &script, const QStringList &definitions)
{
    QStringList arguments;
    for (const QString &definition : definitions)
        arguments << QStringLiteral("-D") + definition;
    arguments << QStringLiteral("-P") << script;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(cmake, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}
