#pragma once

#include "platform/CFObject.h"

#include <QString>
#include <QStringList>

#include <memory>

class CFArray;
class CFString;
class CFURL;

// A runtime bundle: the application's own, one by identifier, or one at a folder. Folder items are
// absolute paths; an empty path is none. The folder look-ups and the CFString forms of the type
// look-up answer none on any failure; the others raise (see each).
class CFBundle : public CFObject
{
public:
    // The application's own bundle; CFNilObjectException ("Constructor", "CFBundle") when none.
    CFBundle();
    // A null URL raises NilObjectException; no bundle there, CFNilObjectException.
    explicit CFBundle(const CFURL *location);
    // A null identifier, one without a string, or no bundle with it: CFNilObjectException.
    explicit CFBundle(const CFString *identifier);
    // A missing folder item raises FSRefException.
    static std::shared_ptr<CFBundle> FromFolderItem(const QString &location);
    // Wraps a reference (see CFObject); anything but a bundle raises CFTypeException.
    CFBundle(CFTypeRef reference, bool retain);

    QString GetResourceFolder() const;
    QString GetExecutable() const;
    QString GetAuxiliaryExecutable(const CFString *name) const;
    QString GetPrivateFrameworksFolder() const;
    QString GetSharedFrameworksFolder() const;
    QString GetBuiltInPlugIns() const;
    QString GetSharedSupportFolder() const;
    QString GetSupportFolder() const;
    // The bundle folder; NilObjectException when it has no file reference.
    QString GetLocation() const;

    // A missing resource raises CFNilObjectException ("Constructor", "CFObject"); a null name or type
    // CFNilObjectException ("GetNamedResourceInDirectory", "CFBundle").
    std::shared_ptr<CFURL> GetNamedResource(const CFString *name, const CFString *type,
                                            const CFString *subFolder = nullptr) const;
    QString GetNamedResource(const QString &name, const QString &type, const QString &subFolder) const;
    QString GetNamedResource(const QString &name, const QString &type) const;
    QString GetNamedResourceInDirectory(const QString &name, const QString &type,
                                        const QString &subFolder) const
    {
        return GetNamedResource(name, type, subFolder);
    }

    // The URLs of the resources of the type, or null on any failure.
    std::shared_ptr<CFArray> GetResourcesOfType(const CFString *type,
                                                const CFString *subFolder = nullptr) const;
    // Their folder items; an empty sub-folder searches the resources folder itself.
    QStringList GetResourcesOfType(const QString &type, const QString &subFolder = QString()) const;
    QStringList GetResourcesOfTypeInDirectory(const QString &type, const QString &subFolder) const
    {
        return GetResourcesOfType(type, subFolder);
    }

    // Null for a null key or table, and on any failure.
    std::shared_ptr<CFString> GetLocalizedString(const CFString *key, const CFString *defaultValue,
                                                 const CFString *tableName) const;
    std::shared_ptr<CFString> GetLocalizedString(const CFString *key, const CFString *tableName) const
    {
        return GetLocalizedString(key, nullptr, tableName);
    }

    QString GetDevelopmentRegion() const;
    QString GetIdentifier() const;
    // The package type and creator codes as four characters each, as the codes are written.
    void GetPackageInfo(QString &packageType, QString &creator) const;
    qint32 GetVersionNumber() const;
    // The address of the exported data, or null; a null name raises NilObjectException.
    const void *GetDataPointerForName(const CFString *symbolName) const;
    quintptr GetDataPointerForNameAsInteger(const CFString *symbolName) const;

    // The items of the built-in plug-ins folder whose names end in "." and the extension (any letter
    // case); all of them for an empty extension. Hidden items whose names begin with "." are skipped.
    QStringList GetPlugins(const QString &extension = QString()) const;

private:
    QString FolderOf(CFTypeRef (*copy)(CFTypeRef), const char *method) const;
};
