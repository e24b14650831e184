#pragma once

#include "platform/CFObject.h"

#include <QString>

#include <memory>

class CFString;
class FSRef;

// A runtime file URL: a location given by a path or a file reference, turned back into a file
// reference, a folder item (an absolute path; empty is none) or the URL's string.
class CFURL : public CFObject
{
public:
    // A null path raises NilObjectException; no URL made, CFNilObjectException ("Constructor", "CFURL").
    CFURL(const CFString *path, int pathStyle, bool isDirectory);
    CFURL(const QString &path, int pathStyle, bool isDirectory);
    // A null reference raises CFNilObjectException ("Constructor", "CFURL"), one without a block
    // NilObjectException.
    explicit CFURL(const FSRef *reference);
    // The conversion from a folder item; a missing item raises FSRefException.
    static std::shared_ptr<CFURL> FromFolderItem(const QString &folderItem);
    // Wraps a reference (see CFObject); anything but a URL raises CFTypeException.
    CFURL(CFTypeRef reference, bool retain);

    // The file reference of the item at the URL; null when nothing is there.
    std::unique_ptr<FSRef> GetFSRef() const;
    // The string, holding a count of its own; null when there is none.
    std::shared_ptr<CFString> GetString() const;
    // The item; NilObjectException when there is no file reference, empty when it can't be found.
    QString GetFolderItem() const;
    explicit operator QString() const { return GetFolderItem(); }

private:
    void Build(const CFString *path, int pathStyle, bool isDirectory);
};
