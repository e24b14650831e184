/*
 * Implements bundles on top of the file system. A bundle is a BundleBody for a root folder: the
 * resource, executable and support folders are derived from the root, and the Info property list
 * is read once when the body is built. Look-ups take a bundle reference, find its body and answer
 * either new URLs or strings the caller releases, or, for the Get functions, values owned by the
 * Info dictionary. The main bundle is one immortal instance, and the framework bundle is the only
 * one that answers data pointers, which is how the Boolean constants are found by name.
 */
#include "platform/CFBundleRuntime.h"

#include "framework/BoundedFile.h"
#include "platform/CFArrayRuntime.h"
#include "platform/CFBooleanRuntime.h"
#include "platform/CFDataRuntime.h"
#include "platform/CFDictionaryRuntime.h"
#include "platform/CFStringRuntime.h"
#include "platform/CFURLRuntime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

class BundleBody : public CFRuntimeBody
{
public:
    // A root with a Contents folder is packaged, and its resources and Info.plist lie under
    // Contents; otherwise both lie under Resources below the root. A packaged bundle whose
    // Contents/Info.plist is missing or not a dictionary falls back to Resources/Info.plist.
    BundleBody(QString root, bool isFramework) : root(std::move(root)), isFramework(isFramework)
    {
        const QString contents = this->root + QLatin1String("/Contents");
        packaged = QFileInfo(contents).isDir();
        resources =
            packaged ? contents + QLatin1String("/Resources") : this->root + QLatin1String("/Resources");
        info = readPlist(packaged ? contents + QLatin1String("/Info.plist")
                                  : resources + QLatin1String("/Info.plist"));
        if (info == 0)
            info = readPlist(resources + QLatin1String("/Info.plist"));
    }
    ~BundleBody() override { CFRelease(info); }

    // A string of the Info property list, without a count of its own.
    CFTypeRef infoString(const char *key) const
    {
        // The value is returned only when it is a string; a missing dictionary, a missing key or
        // another type gives 0. The key string made for the look-up is released at once.
        if (info == 0)
            return 0;
        const CFTypeRef name = CFStringCreateWithQString(QString::fromLatin1(key));
        const CFTypeRef value = CFDictionaryGetValue(info, name);
        CFRelease(name);
        return CFStringIsString(value) ? value : 0;
    }
    QString contentsFolder() const { return packaged ? root + QLatin1String("/Contents") : root; }
    // For example, a packaged root /b keeps its executables in /b/Contents/MacOS and an unpackaged
    // one in /b/bin.
    QString executableFolder() const
    {
        return packaged ? root + QLatin1String("/Contents/MacOS") : root + QLatin1String("/bin");
    }

    // The file is read only up to kCFBundleInfoLimit, and a failed read gives 0. A parsed property
    // list that is not a dictionary is released and also gives 0. The same reader loads .strings
    // tables.
    static CFTypeRef readPlist(const QString &path)
    {
        const BoundedFile::Result file = BoundedFile::read(path, kCFBundleInfoLimit);
        if (!file.ok())
            return 0;
        const CFTypeRef data = CFDataCreate(file.bytes);
        const CFTypeRef plist = CFPropertyListCreateFromXMLData(data, 0, nullptr);
        CFRelease(data);
        if (!CFDictionaryIsDictionary(plist)) {
            CFRelease(plist);
            return 0;
        }
        return plist;
    }

    const QString root;
    const bool isFramework;
    bool packaged = false;
    QString resources;
    // Owned by the body and released in its destructor.
    CFTypeRef info = 0;
    // Set only for the main bundle, after construction; it makes the executable the running
    // application's own file.
    bool isMain = false;
};

BundleBody *bundleBody(CFTypeRef ref)
{
    return CFRuntimeBodyOf<BundleBody>(ref, CFBundleGetTypeID());
}

QString text(CFTypeRef string)
{
    return CFStringGetQString(string);
}

CFTypeRef folderURL(const QString &path)
{
    return CFURLCreateWithQString(path, true);
}

// A null or empty sub-folder means the resources folder itself; "Images" gives the resources
// folder plus "/Images".
QString resourceFolder(const BundleBody &body, CFTypeRef subFolder)
{
    const QString sub = subFolder == 0 ? QString() : text(subFolder);
    return sub.isEmpty() ? body.resources : body.resources + QLatin1Char('/') + sub;
}

// Packs four characters highest first, so "ABCD" gives 0x41424344; text of any other length gives
// the fallback code.
std::uint32_t code(CFTypeRef string)
{
    const QByteArray bytes = text(string).toLatin1();
    if (bytes.size() != 4)
        return 0x3f3f3f3f; // "????"
    return std::uint32_t(uchar(bytes[0])) << 24 | std::uint32_t(uchar(bytes[1])) << 16 |
           std::uint32_t(uchar(bytes[2])) << 8 | std::uint32_t(uchar(bytes[3]));
}

} // namespace

CFTypeID CFBundleGetTypeID()
{
    static const CFTypeID id = CFRuntimeRegisterClass("CFBundle");
    return id;
}

// Built once, with the parent of the application's folder as root: an application in /opt/app/bin
// gives /opt/app. Before a QCoreApplication exists, this answers 0 and tries again on the next
// call. The instance is immortal and returned without a count.
CFTypeRef CFBundleGetMainBundle()
{
    static CFTypeRef main = 0;
    if (main == 0 && QCoreApplication::instance()) {
        const QString root = QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1String("/.."));
        auto body = std::make_unique<BundleBody>(root, false);
        body->isMain = true;
        main = CFRuntimeCreateImmortalInstance(CFBundleGetTypeID(), std::move(body));
    }
    return main;
}

// The framework path is accepted whether or not such a folder exists, and it gives the only kind
// of body that answers data pointers. Any other path must be an existing folder, otherwise the
// result is 0.
CFTypeRef CFBundleCreate(CFTypeRef url)
{
    const QString path = CFURLGetPath(url);
    if (path == QLatin1String(kCFBundleCoreFoundationPath))
        return CFRuntimeCreateInstance(CFBundleGetTypeID(), std::make_unique<BundleBody>(path, true));
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return 0;
    return CFRuntimeCreateInstance(CFBundleGetTypeID(), std::make_unique<BundleBody>(path, false));
}

// Only the main bundle can match, and only when its Info dictionary has an identifier equal to the
// one given.
CFTypeRef CFBundleGetBundleWithIdentifier(CFTypeRef identifier)
{
    const CFTypeRef main = CFBundleGetMainBundle();
    const CFTypeRef own = CFBundleGetIdentifier(main);
    return own != 0 && CFEqual(own, identifier) ? main : 0;
}

CFTypeRef CFBundleCopyBundleURL(CFTypeRef bundle)
{
    const BundleBody *body = bundleBody(bundle);
    return body ? folderURL(body->root) : 0;
}

CFTypeRef CFBundleCopyResourcesDirectoryURL(CFTypeRef bundle)
{
    const BundleBody *body = bundleBody(bundle);
    return body ? folderURL(body->resources) : 0;
}

// The main bundle answers with the running executable itself. Other bundles join
// CFBundleExecutable from Info to the executable folder, giving 0 when the key is absent; whether
// that file exists is not checked.
CFTypeRef CFBundleCopyExecutableURL(CFTypeRef bundle)
{
    const BundleBody *body = bundleBody(bundle);
    if (!body)
        return 0;
    if (body->isMain)
        return CFURLCreateWithQString(QCoreApplication::applicationFilePath(), false);
    const QString name = text(body->infoString("CFBundleExecutable"));
    return name.isEmpty() ? 0
                          : CFURLCreateWithQString(body->executableFolder() + QLatin1Char('/') + name, false);
}

// A name containing a slash is refused so that the result stays in the executable folder. The file
// must exist and be executable.
CFTypeRef CFBundleCopyAuxiliaryExecutableURL(CFTypeRef bundle, CFTypeRef name)
{
    const BundleBody *body = bundleBody(bundle);
    const QString file = text(name);
    if (!body || file.isEmpty() || file.contains(QLatin1Char('/')))
        return 0;
    const QString path = body->executableFolder() + QLatin1Char('/') + file;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable() ? CFURLCreateWithQString(path, false) : 0;
}

CFTypeRef CFBundleCopyPrivateFrameworksURL(CFTypeRef bundle)
{
    const BundleBody *body = bundleBody(bundle);
    return body ? folderURL(body->contentsFolder() + QLatin1String("/Frameworks")) : 0;
}

CFTypeRef CFBundleCopySharedFrameworksURL(CFTypeRef bundle)
{
    const BundleBody *body = bundleBody(bundle);
    return body ? folderURL(body->contentsFolder() + QLatin1String("/SharedFrameworks")) : 0;
}

CFTypeRef CFBundleCopyBuiltInPlugInsURL(CFTypeRef bundle)
{
    const BundleBody *body = bundleBody(bundle);
    return body ? folderURL(body->contentsFolder() + QLatin1String("/PlugIns")) : 0;
}

CFTypeRef CFBundleCopySharedSupportURL(CFTypeRef bundle)
{
    const BundleBody *body = bundleBody(bundle);
    return body ? folderURL(body->contentsFolder() + QLatin1String("/SharedSupport")) : 0;
}

// Support files are the contents folder itself, not a sub-folder of it.
CFTypeRef CFBundleCopySupportFilesDirectoryURL(CFTypeRef bundle)
{
    const BundleBody *body = bundleBody(bundle);
    return body ? folderURL(body->contentsFolder()) : 0;
}

// The suffix is added only when type is non-empty, so name "icon" and type "png" look for
// icon.png. After cleaning, name "../Info" under /b/Resources becomes /b/Info and is refused. The
// trailing slash in the prefix check also keeps out a sibling such as /b/ResourcesX. The URL is
// marked as a folder when the item is one.
CFTypeRef CFBundleCopyResourceURL(CFTypeRef bundle, CFTypeRef name, CFTypeRef type, CFTypeRef subFolder)
{
    const BundleBody *body = bundleBody(bundle);
    const QString file = text(name);
    const QString suffix = text(type);
    if (!body || file.isEmpty())
        return 0;
    const QString path = resourceFolder(*body, subFolder) + QLatin1Char('/') + file +
                         (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    const QFileInfo info(QDir::cleanPath(path));
    // A name may not climb out of the resources folder.
    if (!info.absoluteFilePath().startsWith(QDir::cleanPath(body->resources) + QLatin1Char('/')) ||
        !info.exists())
        return 0;
    return CFURLCreateWithQString(info.absoluteFilePath(), info.isDir());
}

// Returns an empty array, not 0, when the sub-folder leads outside the resources folder. Entries,
// hidden ones included, are listed by name and kept when they end in "." plus the type, with
// letter case significant; an empty type keeps them all. The array retains each URL, so the local
// count is released after appending.
CFTypeRef CFBundleCopyResourceURLsOfType(CFTypeRef bundle, CFTypeRef type, CFTypeRef subFolder)
{
    const BundleBody *body = bundleBody(bundle);
    if (!body)
        return 0;
    const QString suffix = text(type);
    const QDir folder(resourceFolder(*body, subFolder));
    const CFTypeRef array = CFArrayCreateMutable(0, &kCFTypeArrayCallBacks);
    if (!QDir::cleanPath(folder.absolutePath()).startsWith(QDir::cleanPath(body->resources)))
        return array;
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!suffix.isEmpty() && !entry.fileName().endsWith(QLatin1Char('.') + suffix))
            continue;
        const CFTypeRef url = CFURLCreateWithQString(entry.absoluteFilePath(), entry.isDir());
        CFArrayAppendValue(array, url);
        CFRelease(url);
    }
    return array;
}

// The table defaults to Localizable and the region to the Info development region, else en, and
// the file read is resources/<region>.lproj/<table>.strings. A table or region containing a slash
// skips the file. A string found under the key is copied; otherwise the result is a copy of value
// when it has characters, else a copy of key, which the caller releases.
CFTypeRef CFBundleCopyLocalizedString(CFTypeRef bundle, CFTypeRef key, CFTypeRef value, CFTypeRef table)
{
    const BundleBody *body = bundleBody(bundle);
    if (!body || !CFStringIsString(key))
        return 0;
    QString tableName = text(table);
    if (tableName.isEmpty())
        tableName = QStringLiteral("Localizable");
    QString region = text(body->infoString("CFBundleDevelopmentRegion"));
    if (region.isEmpty())
        region = QStringLiteral("en");
    CFTypeRef result = 0;
    if (!tableName.contains(QLatin1Char('/')) && !region.contains(QLatin1Char('/'))) {
        const CFTypeRef strings =
            BundleBody::readPlist(body->resources + QLatin1Char('/') + region + QLatin1String(".lproj/") +
                                  tableName + QLatin1String(".strings"));
        const CFTypeRef found = strings != 0 ? CFDictionaryGetValue(strings, key) : 0;
        if (CFStringIsString(found))
            result = CFStringCreateCopy(found);
        CFRelease(strings);
    }
    if (result == 0)
        result = CFStringCreateCopy(CFStringGetLength(value) > 0 ? value : key);
    return result;
}

CFTypeRef CFBundleGetDevelopmentRegion(CFTypeRef bundle)
{
    const BundleBody *body = bundleBody(bundle);
    return body ? body->infoString("CFBundleDevelopmentRegion") : 0;
}

CFTypeRef CFBundleGetIdentifier(CFTypeRef bundle)
{
    const BundleBody *body = bundleBody(bundle);
    return body ? body->infoString("CFBundleIdentifier") : 0;
}

// Either output pointer may be null and is then left alone.
void CFBundleGetPackageInfo(CFTypeRef bundle, std::uint32_t *packageType, std::uint32_t *creator)
{
    const BundleBody *body = bundleBody(bundle);
    if (packageType)
        *packageType = code(body ? body->infoString("CFBundlePackageType") : 0);
    if (creator)
        *creator = code(body ? body->infoString("CFBundleSignature") : 0);
}

// Accepts a one- or two-digit major, an optional one-digit minor and bug-fix, and an optional
// stage letter with a revision up to 255. They are packed as BCD major, minor, bug-fix, stage and
// revision: "1.2.3b4" gives 0x01 << 24 | 2 << 20 | 3 << 16 | 0x60 << 8 | 4 = 0x01236004, and "12"
// gives 0x12008000. No stage means 0x80, as does f. A string that does not match, or a revision
// over 255, gives 0.
std::uint32_t CFBundleVersionNumberFromString(const QString &version)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2})(?:\\.(\\d))?(?:\\.(\\d))?(?:([dabf])(\\d{1,3}))?$"));
    const QRegularExpressionMatch match = pattern.match(version.trimmed());
    if (!match.hasMatch())
        return 0;
    const int major = match.captured(1).toInt();
    const int minor = match.captured(2).toInt();
    const int bugFix = match.captured(3).toInt();
    std::uint32_t stage = 0x80;
    int revision = 0;
    if (match.hasCaptured(4)) {
        const QChar s = match.captured(4).at(0);
        stage = s == QLatin1Char('d')   ? 0x20
                : s == QLatin1Char('a') ? 0x40
                : s == QLatin1Char('b') ? 0x60
                                        : 0x80;
        revision = match.captured(5).toInt();
        if (revision > 255)
            return 0;
    }
    const std::uint32_t bcd = std::uint32_t((major / 10) << 4 | (major % 10));
    return bcd << 24 | std::uint32_t(minor) << 20 | std::uint32_t(bugFix) << 16 | stage << 8 |
           std::uint32_t(revision);
}

std::uint32_t CFBundleGetVersionNumber(CFTypeRef bundle)
{
    const BundleBody *body = bundleBody(bundle);
    return body ? CFBundleVersionNumberFromString(text(body->infoString("CFBundleVersion"))) : 0;
}

// Only a framework bundle answers, and only for the two Boolean names. The result is the address
// of the exported reference, which CFBoolean dereferences to get the object.
const void *CFBundleGetDataPointerForName(CFTypeRef bundle, CFTypeRef symbolName)
{
    const BundleBody *body = bundleBody(bundle);
    if (!body || !body->isFramework)
        return nullptr;
    const QString name = text(symbolName);
    if (name == QLatin1String("kCFBooleanTrue"))
        return &kCFBooleanTrue;
    if (name == QLatin1String("kCFBooleanFalse"))
        return &kCFBooleanFalse;
    return nullptr;
}
