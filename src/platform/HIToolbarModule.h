#pragma once

#include "platform/CFRuntime.h"

#include <QByteArray>
#include <QList>
#include <QString>

class HIToolbar;
class QImage;

// The registry of live toolbars and the event handlers through which the window toolbar platform
// reaches them; four-character code helpers; whole-file and picture-to-PNG byte reading.
namespace HIToolbarModule {

// Registry: toolbars are equal when their handles are.
void Append(HIToolbar *toolbar);
void Remove(HIToolbar *toolbar);
int IndexOf(const HIToolbar *toolbar);
HIToolbar *FindToolbar(CFTypeRef handle);

// Event handlers, installed by toolbars and toolbar items: 0 when the event was handled,
// eventNotHandledErr when the platform is to go on with its own handling.
OSStatus GetDefaultIdentifiers(CFTypeRef callReference, CFTypeRef event, CFTypeRef userData);
OSStatus GetAllowedIdentifiers(CFTypeRef callReference, CFTypeRef event, CFTypeRef userData);
OSStatus CreateToolbarItem(CFTypeRef callReference, CFTypeRef event, CFTypeRef userData);
OSStatus ToolbarDelegate(CFTypeRef callReference, CFTypeRef event, CFTypeRef userData);

// The platform value of a four-character code (its first byte the most significant).
std::uint32_t OSTypeToUInt32(const QByteArray &code);
QString Reverse(const QString &text);
// Turns the bytes of a code read in host order into the code's text.
QString SmartReverse(const QString &text);

// The whole content of a file; a file that cannot be read raises NilObjectException.
QByteArray AsMemoryBlock(const QString &filePath);
// The bytes of a PNG image of the picture (its alpha channel is its mask), made in memory. A null
// picture, or one that cannot be written, raises NilObjectException: no bytes, never stale ones.
QByteArray AsMemoryBlock(const QImage &picture);

} // namespace HIToolbarModule
