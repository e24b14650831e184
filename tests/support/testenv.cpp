// Gives every test process its own XDG folders, home and temporary folder, so no test touches the user's real
// files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

void setUpTestEnvironment()
{
    // Static, so the folder is made once and lives until the process exits, when QTemporaryDir
    // removes it.
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/tavelin-test-XXXXXX"));
    if (!root.isValid())
        qFatal("cannot create the test's temporary folder");
    const QString base = root.path();
    for (const char *sub : {"home", "config", "data", "cache", "runtime", "tmp"})
        QDir(base).mkpath(QString::fromLatin1(sub));
    // Owner-only, as the XDG base directory rules ask of the runtime folder.
    QFile::setPermissions(base + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Set before main runs, so later reads of these variables, by Qt or by the tests, see the test
    // folders.
    qputenv("HOME", (base + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (base + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("TMPDIR", (base + QStringLiteral("/tmp")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (base + QStringLiteral("/runtime")).toLocal8Bit());
    // A platform set from outside is kept; otherwise windows need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(setUpTestEnvironment)
