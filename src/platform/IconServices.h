#pragma once

#include "platform/CFRuntime.h"

#include <QIcon>

// System icons as runtime objects. An icon is named by a creator and a type code; the system's
// own ("macs") map to names of the desktop's icon theme.

constexpr std::int16_t kOnAppropriateDisk = -32767;
constexpr std::uint32_t kSystemIconsCreator = 0x6d616373; // "macs"
constexpr OSStatus noSuchIconErr = -2582;

CFTypeID IconRefGetTypeID();
// A new icon reference; noSuchIconErr when the codes name no icon the theme has.
OSStatus GetIconRef(std::int16_t vRefNum, std::uint32_t creator, std::uint32_t iconType, CFTypeRef *icon);
void ReleaseIconRef(CFTypeRef icon);
QIcon IconRefGetQIcon(CFTypeRef icon);
// The theme icon name for a system icon type, or empty.
QString IconThemeName(std::uint32_t iconType);
