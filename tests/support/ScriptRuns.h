#pragma once

#include <QString>
#include <QStringList>

// A CMake script run as the build runs it (cmake -D<name>=<value>... -P <script>).
struct ScriptRun
{
    int exitCode = -1; // -1 when the script did not run to its end
    QString output;    // standard output and error, merged
};

ScriptRun runCMakeScript(const QString &cmake, const QString &script, const QStringList &definitions);
