#pragma once

#include "platform/CFRuntime.h"

#include <QByteArray>
#include <QString>

// File URLs of the object runtime. A URL holds an absolute path; its string is the percent-encoded
// "file://" form, ending in "/" for a folder.

constexpr int kCFURLPOSIXPathStyle = 0;
constexpr int kCFURLHFSPathStyle = 1;
constexpr int kCFURLWindowsPathStyle = 2;

CFTypeID CFURLGetTypeID();
// A URL for the path (a string object), made absolute against the working folder; 0 for an empty
// path or a path style other than POSIX.
CFTypeRef CFURLCreateWithFileSystemPath(CFTypeRef path, int pathStyle, bool isDirectory);
CFTypeRef CFURLCreateWithQString(const QString &path, bool isDirectory);
// A URL for the item a file reference names; 0 when it names none.
CFTypeRef CFURLCreateFromFSRef(const QByteArray &ref);
// The file reference of the item at the URL; false when nothing is there.
[[nodiscard]] bool CFURLGetFSRef(CFTypeRef url, QByteArray &ref);
// The URL's string, without a count of its own (the URL keeps it); 0 for a dead handle.
CFTypeRef CFURLGetString(CFTypeRef url);
// The path, without a trailing "/"; empty for a dead handle.
QString CFURLGetPath(CFTypeRef url);
bool CFURLHasDirectoryPath(CFTypeRef url);
