#pragma once

#include "platform/CFRuntime.h"

#include <QString>

// Bundles of the object runtime: a folder with a Resources folder (beside "bin" for the program's
// own, or inside "Contents"), whose Info property list (Resources/Info.plist or Contents/Info.plist)
// gives the identifier, version, package type and creator. The application's own bundle is the
// folder above the program's folder. The runtime's own framework bundle exports the Boolean
// constants. Every location comes back as a new URL, 0 when there is none.

inline constexpr char kCFBundleCoreFoundationPath[] = "/System/Library/Frameworks/CoreFoundation.framework";
// The largest Info property list or string table read.
constexpr qint64 kCFBundleInfoLimit = 1024 * 1024;

CFTypeID CFBundleGetTypeID();
// The application's own bundle, without a count of its own; 0 when its folder can't be read.
CFTypeRef CFBundleGetMainBundle();
// A bundle for the folder at the URL; 0 when it is no folder.
CFTypeRef CFBundleCreate(CFTypeRef url);
// A bundle that exists with the identifier, without a count of its own; 0 when none.
CFTypeRef CFBundleGetBundleWithIdentifier(CFTypeRef identifier);

CFTypeRef CFBundleCopyBundleURL(CFTypeRef bundle);
CFTypeRef CFBundleCopyResourcesDirectoryURL(CFTypeRef bundle);
CFTypeRef CFBundleCopyExecutableURL(CFTypeRef bundle);
// 0 when the bundle has no executable of that name.
CFTypeRef CFBundleCopyAuxiliaryExecutableURL(CFTypeRef bundle, CFTypeRef name);
CFTypeRef CFBundleCopyPrivateFrameworksURL(CFTypeRef bundle);
CFTypeRef CFBundleCopySharedFrameworksURL(CFTypeRef bundle);
CFTypeRef CFBundleCopyBuiltInPlugInsURL(CFTypeRef bundle);
CFTypeRef CFBundleCopySharedSupportURL(CFTypeRef bundle);
CFTypeRef CFBundleCopySupportFilesDirectoryURL(CFTypeRef bundle);
// The resource "name.type" (just "name" for an empty type) in the resources folder or its
// sub-folder (subFolder 0 for none); 0 when it is not there.
CFTypeRef CFBundleCopyResourceURL(CFTypeRef bundle, CFTypeRef name, CFTypeRef type, CFTypeRef subFolder);
// A new array of the URLs of the resources whose names end in ".type" (every resource for an empty
// type), in name order.
CFTypeRef CFBundleCopyResourceURLsOfType(CFTypeRef bundle, CFTypeRef type, CFTypeRef subFolder);
// The key's text in the table (an XML property list "<table>.strings" in the development region's
// ".lproj" folder); else the value when it is given and not empty, else the key.
CFTypeRef CFBundleCopyLocalizedString(CFTypeRef bundle, CFTypeRef key, CFTypeRef value, CFTypeRef table);
// Strings the bundle keeps (no count of their own), or 0.
CFTypeRef CFBundleGetDevelopmentRegion(CFTypeRef bundle);
CFTypeRef CFBundleGetIdentifier(CFTypeRef bundle);
// Four-character codes, the first character the most significant byte; "????" when not given.
void CFBundleGetPackageInfo(CFTypeRef bundle, std::uint32_t *packageType, std::uint32_t *creator);
// The version in the packed form (major in BCD, minor and bug-fix digits, stage, revision).
std::uint32_t CFBundleGetVersionNumber(CFTypeRef bundle);
// The address of the exported data, or null.
const void *CFBundleGetDataPointerForName(CFTypeRef bundle, CFTypeRef symbolName);
// The packed form of a version text; 0 when it is none.
std::uint32_t CFBundleVersionNumberFromString(const QString &version);
