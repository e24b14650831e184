/*
 * Wraps the runtime's bundle functions in an object. Each constructor obtains a bundle reference
 * and checks it, and each accessor checks the wrapper, calls one runtime function and turns the
 * returned URL, string or array into a folder path, QString or wrapper. References returned with a
 * count are adopted with retain false; those returned without one are retained. The folder
 * look-ups catch every std::exception and answer an empty path. The location, named-resource,
 * package and data look-ups let exceptions through.
 */
#include "platform/CFBundle.h"

#include "platform/CFArray.h"
#include "platform/CFBundleRuntime.h"
#include "platform/CFException.h"
#include "platform/CFString.h"
#include "platform/CFURL.h"
#include "platform/FSRef.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString className = QStringLiteral("CFBundle");

QString fourCharacters(std::uint32_t code)
{
    const char bytes[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    return QString::fromLatin1(bytes, 4);
}

} // namespace

// The main bundle comes without a count of its own, so it is retained. The retain comes after the
// check, so an absent bundle raises before anything is retained.
CFBundle::CFBundle()
{
    pCFObjectRef = CFBundleGetMainBundle();
    AssertValidObject(QStringLiteral("Constructor"), className);
    CFRetain(pCFObjectRef);
}

// CFBundleCreate returns a new reference, which the wrapper takes over without retaining.
CFBundle::CFBundle(const CFURL *location)
{
    if (!location)
        throw NilObjectException();
    pCFObjectRef = CFBundleCreate(location->GetReference());
    AssertValidObject(QStringLiteral("Constructor"), className);
}

// The identifier is checked before use. A match is the main bundle, returned without a count,
// hence the retain after the check.
CFBundle::CFBundle(const CFString *identifier)
{
    if (!identifier)
        throw CFNilObjectException(QStringLiteral("Constructor"), className);
    identifier->AssertValidObject(QStringLiteral("Constructor"), className);
    pCFObjectRef = CFBundleGetBundleWithIdentifier(identifier->GetReference());
    AssertValidObject(QStringLiteral("Constructor"), className);
    CFRetain(pCFObjectRef);
}

// The file reference and URL are needed only while the bundle is created; the returned wrapper
// holds its own bundle reference.
std::shared_ptr<CFBundle> CFBundle::FromFolderItem(const QString &location)
{
    const FSRef reference(location);
    const CFURL url(&reference);
    return std::make_shared<CFBundle>(&url);
}

CFBundle::CFBundle(CFTypeRef reference, bool retain) : CFObject(reference, retain)
{
    AssertType(CFBundleGetTypeID(), nullptr, className);
}

// Shared path for the folder look-ups. copy is one of the runtime's Copy functions, whose URL is
// adopted with retain false and turned into a folder item. A null URL, or any exception from the
// check or the conversion, gives an empty path.
QString CFBundle::FolderOf(CFTypeRef (*copy)(CFTypeRef), const char *method) const
{
    try {
        AssertValidObject(QString::fromLatin1(method), className);
        const CFTypeRef url = copy(pCFObjectRef);
        if (url == 0)
            return QString();
        return CFURL(url, false).GetFolderItem();
    } catch (const std::exception &) {
        return QString();
    }
}

QString CFBundle::GetResourceFolder() const
{
    return FolderOf(CFBundleCopyResourcesDirectoryURL, "GetResourceFolder");
}

QString CFBundle::GetExecutable() const
{
    return FolderOf(CFBundleCopyExecutableURL, "GetExecutable");
}

// A null name gives an empty path without checking the bundle; otherwise this works like FolderOf,
// with the name passed on.
QString CFBundle::GetAuxiliaryExecutable(const CFString *name) const
{
    if (!name)
        return QString();
    try {
        AssertValidObject(QStringLiteral("GetAuxiliaryExecutable"), className);
        name->AssertValidObject(QStringLiteral("GetAuxiliaryExecutable"), className);
        const CFTypeRef url = CFBundleCopyAuxiliaryExecutableURL(pCFObjectRef, name->GetReference());
        return url == 0 ? QString() : CFURL(url, false).GetFolderItem();
    } catch (const std::exception &) {
        return QString();
    }
}

QString CFBundle::GetPrivateFrameworksFolder() const
{
    return FolderOf(CFBundleCopyPrivateFrameworksURL, "GetPrivateFrameworksFolder");
}

QString CFBundle::GetSharedFrameworksFolder() const
{
    return FolderOf(CFBundleCopySharedFrameworksURL, "GetSharedFrameworksFolder");
}

QString CFBundle::GetBuiltInPlugIns() const
{
    return FolderOf(CFBundleCopyBuiltInPlugInsURL, "GetBuiltInPlugIns");
}

QString CFBundle::GetSharedSupportFolder() const
{
    return FolderOf(CFBundleCopySharedSupportURL, "GetSharedSupportFolder");
}

QString CFBundle::GetSupportFolder() const
{
    return FolderOf(CFBundleCopySupportFilesDirectoryURL, "GetSupportFolder");
}

// Unlike the folder look-ups, this is not wrapped in try, so a failed check or conversion reaches
// the caller.
QString CFBundle::GetLocation() const
{
    AssertValidObject(QStringLiteral("GetLocation"), className);
    return CFURL(CFBundleCopyBundleURL(pCFObjectRef), false).GetFolderItem();
}

// When no sub-folder is given, the runtime receives 0 and searches the resources folder itself.
std::shared_ptr<CFURL> CFBundle::GetNamedResource(const CFString *name, const CFString *type,
                                                  const CFString *subFolder) const
{
    const QString method = QStringLiteral("GetNamedResourceInDirectory");
    AssertValidObject(method, className);
    if (!name || !type)
        throw CFNilObjectException(method, className);
    name->AssertValidObject(method, className);
    type->AssertValidObject(method, className);
    if (subFolder)
        subFolder->AssertValidObject(method, className);
    const CFTypeRef url = CFBundleCopyResourceURL(pCFObjectRef, name->GetReference(), type->GetReference(),
                                                  subFolder ? subFolder->GetReference() : 0);
    // The base constructor's check reports a missing resource.
    return std::make_shared<CFURL>(url, false);
}

// An empty subFolder still becomes a CFString. The runtime treats empty text like no sub-folder,
// so this overload and the two-argument one search the same place.
QString CFBundle::GetNamedResource(const QString &name, const QString &type, const QString &subFolder) const
{
    const CFString n(name);
    const CFString t(type);
    const CFString s(subFolder);
    return GetNamedResource(&n, &t, &s)->GetFolderItem();
}

QString CFBundle::GetNamedResource(const QString &name, const QString &type) const
{
    const CFString n(name);
    const CFString t(type);
    return GetNamedResource(&n, &t)->GetFolderItem();
}

// The array is adopted as returned. Every failure, including a null type or a failed check, ends
// as null rather than an exception.
std::shared_ptr<CFArray> CFBundle::GetResourcesOfType(const CFString *type, const CFString *subFolder) const
{
    try {
        const QString method = QStringLiteral("GetResourcesOfType");
        AssertValidObject(method, className);
        if (!type)
            return nullptr;
        type->AssertValidObject(method, className);
        if (subFolder)
            subFolder->AssertValidObject(method, className);
        const CFTypeRef array = CFBundleCopyResourceURLsOfType(pCFObjectRef, type->GetReference(),
                                                               subFolder ? subFolder->GetReference() : 0);
        return array == 0 ? nullptr : std::make_shared<CFArray>(array, false);
    } catch (const std::exception &) {
        return nullptr;
    }
}

// Turns the null result into CFNilObjectException, so failures raise here. An empty subFolder is
// passed as null. Elements that are not URLs, or have no folder item, are skipped, so the list can
// be shorter than the array.
QStringList CFBundle::GetResourcesOfType(const QString &type, const QString &subFolder) const
{
    const CFString t(type);
    std::unique_ptr<CFString> s;
    if (!subFolder.isEmpty())
        s = std::make_unique<CFString>(subFolder);
    const std::shared_ptr<CFArray> urls = GetResourcesOfType(&t, s.get());
    if (!urls)
        throw CFNilObjectException(QStringLiteral("GetResourcesOfType"), className);
    QStringList items;
    for (CFIndex i = 0; i < urls->Count(); ++i) {
        const auto url = std::dynamic_pointer_cast<CFURL>(urls->Value(i));
        if (!url)
            continue;
        const QString item = url->GetFolderItem();
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

// defaultValue may be null, in which case the runtime falls back to the key. The returned string
// is a new copy and is adopted without a retain.
std::shared_ptr<CFString> CFBundle::GetLocalizedString(const CFString *key, const CFString *defaultValue,
                                                       const CFString *tableName) const
{
    try {
        const QString method = QStringLiteral("GetLocalizedString");
        AssertValidObject(method, className);
        if (!key || !tableName)
            return nullptr;
        key->AssertValidObject(method, className);
        tableName->AssertValidObject(method, className);
        if (defaultValue)
            defaultValue->AssertValidObject(method, className);
        const CFTypeRef text = CFBundleCopyLocalizedString(pCFObjectRef, key->GetReference(),
                                                           defaultValue ? defaultValue->GetReference() : 0,
                                                           tableName->GetReference());
        return text == 0 ? nullptr : std::make_shared<CFString>(text, false);
    } catch (const std::exception &) {
        return nullptr;
    }
}

// The region belongs to the bundle's Info dictionary, so the temporary wrapper retains it before
// reading.
QString CFBundle::GetDevelopmentRegion() const
{
    AssertValidObject(QStringLiteral("GetDevelopmentRegion"), className);
    const CFTypeRef region = CFBundleGetDevelopmentRegion(pCFObjectRef);
    return region == 0 ? QString() : CFString(region, true).Value();
}

QString CFBundle::GetIdentifier() const
{
    AssertValidObject(QStringLiteral("GetIdentifier"), className);
    const CFTypeRef identifier = CFBundleGetIdentifier(pCFObjectRef);
    return identifier == 0 ? QString() : CFString(identifier, true).Value();
}

// Each code is split highest byte first, so 0x41424344 gives "ABCD".
void CFBundle::GetPackageInfo(QString &packageType, QString &creator) const
{
    AssertValidObject(QStringLiteral("GetPackageInfo"), className);
    std::uint32_t type = 0;
    std::uint32_t signature = 0;
    CFBundleGetPackageInfo(pCFObjectRef, &type, &signature);
    packageType = fourCharacters(type);
    creator = fourCharacters(signature);
}

// The packed number is reinterpreted as signed, so one whose top byte is 0x80 or more, such as
// major version 80, comes out negative.
qint32 CFBundle::GetVersionNumber() const
{
    AssertValidObject(QStringLiteral("GetVersionNumber"), className);
    return qint32(CFBundleGetVersionNumber(pCFObjectRef));
}

// The bundle is checked before the name. The result points at the constant's storage, not at the
// object itself, so callers read a CFTypeRef through it.
const void *CFBundle::GetDataPointerForName(const CFString *symbolName) const
{
    AssertValidObject(QStringLiteral("GetDataPointerForName"), className);
    if (!symbolName)
        throw NilObjectException();
    return CFBundleGetDataPointerForName(pCFObjectRef, symbolName->GetReference());
}

quintptr CFBundle::GetDataPointerForNameAsInteger(const CFString *symbolName) const
{
    return quintptr(GetDataPointerForName(symbolName));
}

// The listing includes hidden and system items so that only hidden items beginning with a dot are
// dropped; a hidden item without a leading dot is kept. Entries are sorted by name, and with
// extension "bundle" both a.bundle and B.BUNDLE match. A plug-ins folder that cannot be found or
// listed gives an empty list.
QStringList CFBundle::GetPlugins(const QString &extension) const
{
    QStringList items;
    const QString folder = GetBuiltInPlugIns();
    if (folder.isEmpty())
        return items;
    const QString suffix = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isHidden() && entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        if (suffix.isEmpty() || entry.fileName().endsWith(suffix, Qt::CaseInsensitive))
            items.append(entry.absoluteFilePath());
    }
    return items;
}
