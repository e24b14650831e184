/*
 * Wraps a runtime URL handle for a file location. Constructors turn a path, given as a CFString or
 * a QString, or a file reference into a handle through the URL runtime and then check that one was
 * made. The readers turn the handle back into a file reference, its string or a folder item, and
 * GetFolderItem goes through GetFSRef.
 */
#include "platform/CFURL.h"

#include "platform/CFException.h"
#include "platform/CFString.h"
#include "platform/CFStringRuntime.h"
#include "platform/CFURLRuntime.h"
#include "platform/FSRef.h"

namespace {
const QString className = QStringLiteral("CFURL");
}

CFURL::CFURL(const CFString *path, int pathStyle, bool isDirectory)
{
    Build(path, pathStyle, isDirectory);
}

CFURL::CFURL(const QString &path, int pathStyle, bool isDirectory)
{
    // The temporary string is only needed until Build has made the URL.
    const CFString string(path);
    Build(&string, pathStyle, isDirectory);
}

void CFURL::Build(const CFString *path, int pathStyle, bool isDirectory)
{
    if (!path)
        throw NilObjectException();
    // The runtime returns 0 for any path style but POSIX, which AssertValidObject then reports.
    pCFObjectRef = CFURLCreateWithFileSystemPath(path->GetReference(), pathStyle, isDirectory);
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFURL::CFURL(const FSRef *reference)
{
    if (!reference)
        throw CFNilObjectException(QStringLiteral("Constructor"), className);
    // A reference that holds no block gives nothing to resolve.
    if (!reference->GetFSRefStruct())
        throw NilObjectException();
    pCFObjectRef = CFURLCreateFromFSRef(*reference->GetFSRefStruct());
    AssertValidObject(QStringLiteral("Constructor"), className);
}

std::shared_ptr<CFURL> CFURL::FromFolderItem(const QString &folderItem)
{
    const FSRef reference(folderItem);
    return std::make_shared<CFURL>(&reference);
}

CFURL::CFURL(CFTypeRef reference, bool retain) : CFObject(reference, retain)
{
    AssertType(CFURLGetTypeID(), nullptr, className);
}

std::unique_ptr<FSRef> CFURL::GetFSRef() const
{
    AssertValidObject(QStringLiteral("GetFSRef"), className);
    QByteArray block;
    if (!CFURLGetFSRef(pCFObjectRef, block))
        return nullptr;
    // The block is copied into a shared array that the new reference holds.
    return std::make_unique<FSRef>(std::make_shared<QByteArray>(block));
}

std::shared_ptr<CFString> CFURL::GetString() const
{
    AssertValidObject(QStringLiteral("GetString"), className);
    const CFTypeRef string = CFURLGetString(pCFObjectRef);
    // The URL keeps its string's count, so the wrapper takes a count of its own.
    return string == 0 ? nullptr : std::make_shared<CFString>(string, true);
}

QString CFURL::GetFolderItem() const
{
    const std::unique_ptr<FSRef> reference = GetFSRef();
    if (!reference)
        throw NilObjectException();
    return reference->GetFolderItem();
}
