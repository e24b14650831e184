// libFuzzer target for the toolbar file: the input is "Tavelintoolbars.json", read as the toolbar reads
// its saved arrangement; a change is then written back, which must keep every other domain the file
// held.
#include "FuzzFiles.h"
#include "platform/CFPreferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(FuzzFiles::folder()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString domain = QStringLiteral("fuzz.app");
    const QString file = CFPreferencesFilePath();
    QFile::remove(file + QStringLiteral(".bad"));
    const QByteArray bytes = FuzzFiles::bytesOf(data, size);
    FuzzFiles::write(file, bytes);
    const QJsonObject saved = CFPreferencesCopyAppValue(QStringLiteral("toolbar"), domain).toObject();
    for (const QJsonValue &item : saved.value(QStringLiteral("items")).toArray())
        item.toString();
    saved.value(QStringLiteral("displayMode")).toInt();

    // What the file held, when it could be read at all, survives a change to this domain.
    QJsonParseError error{};
    const QJsonDocument before = QJsonDocument::fromJson(bytes, &error);
    CFPreferencesSetAppValue(QStringLiteral("toolbar"), QJsonObject{{"items", QJsonArray{"a"}}}, domain);
    if (!CFPreferencesSynchronizeDomain(domain))
        std::abort();
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly))
        std::abort();
    const QJsonObject after = QJsonDocument::fromJson(written.readAll()).object();
    if (error.error == QJsonParseError::NoError && before.isObject()) {
        const QJsonObject all = before.object();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.key() != domain && after.value(it.key()) != it.value())
                std::abort();
    } else if (!QFile::exists(file + QStringLiteral(".bad"))) {
        std::abort(); // what could not be read is kept aside
    }
    return 0;
}
