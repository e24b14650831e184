// libFuzzer target for the preferences file: the input is "Tavelinprefs.plist", bound and read as at
// start-up; every value is taken through the getter of its kind (window bounds too) and the print
// settings through theirs, which replace a value of another kind. The store is then written as at
// quit and must read back to the same settings; a file that could not be read is kept aside.
#include "FuzzFiles.h"
#include "framework/HexColour.h"
#include "printing/PrintPreferences.h"
#include "storage/XMLDictionary.h"
#include "storage/XMLPreferences.h"

#include <cstdint>
#include <cstdlib>

namespace {

const QString fileName = QStringLiteral("Tavelinprefs.plist");

void readEveryValue()
{
    using namespace XMLPreferences;
    for (const QString &key : prefs->keys()) {
        const PlistValue value = prefs->value(key);
        bool ok = true;
        switch (value.kind()) {
        case PlistValue::Kind::Integer:
            ok = GetPrefInteger(key, 0).status.ok();
            break;
        case PlistValue::Kind::Text:
            ok = GetPrefString(key, QString()).status.ok();
            HexColour::parse(GetPrefString(key, QString()).value);
            break;
        case PlistValue::Kind::Boolean:
            ok = GetPrefBoolean(key, false).status.ok();
            break;
        case PlistValue::Kind::Dictionary:
            ok = GetPrefWindow(key).status.ok();
            break;
        default:
            break;
        }
        if (!ok)
            std::abort(); // the getter of the value's own kind takes it
    }
    using print_preferences::Setting;
    for (const Setting setting : {Setting::TitleFont, Setting::TitleFontSize, Setting::CluesFont,
                                  Setting::CluesFontSize, Setting::NumbersFont, Setting::InitialLetterFont}) {
        const PrefStatus status = print_preferences::read(setting);
        if (status.error == PrefError::TypeMismatch) {
            // Reported once: the value of the wrong kind is replaced, so it reads the next time.
            if (status.key != print_preferences::key(setting) || !print_preferences::read(setting).ok())
                std::abort();
        } else if (!status.ok()) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(FuzzFiles::folder()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace XMLPreferences;
    const QString file = FuzzFiles::path(fileName);
    const QString kept = file + QStringLiteral(".bad");
    QFile::remove(kept);
    const QByteArray bytes = FuzzFiles::bytesOf(data, size);
    FuzzFiles::write(file, bytes);

    const PrefStatus opened = InitPrefFile(fileName);
    if (opened.error == PrefError::ParseFailed) {
        if (opened.detail.isEmpty() || !prefs || !prefs->isEmpty())
            std::abort(); // an unreadable file says why and leaves the store empty
    } else if (!opened.ok()) {
        std::abort();
    }
    readEveryValue();
    // A setting changed while the program ran; a key holding another kind keeps it.
    const PrefStatus changed = SetPrefInteger(QStringLiteral("pref_CW_size"), 17);
    if (!changed.ok() && changed.error != PrefError::TypeMismatch)
        std::abort();
    const QByteArray before = XMLDictionary::ExportXMLString(prefs, true);

    // Quit: the file is written, and what could not be read is kept aside unchanged.
    if (!WritePrefFile().ok())
        std::abort();
    if (opened.error == PrefError::ParseFailed) {
        QFile aside(kept);
        if (!aside.open(QIODevice::ReadOnly) || aside.readAll() != bytes)
            std::abort();
    }

    // The next start reads the same settings.
    if (!InitPrefFile(fileName).ok() || XMLDictionary::ExportXMLString(prefs, true) != before)
        std::abort();
    return 0;
}
