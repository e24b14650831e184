/*
 * Keeps a process-wide list of live HIToolbar objects, found by handle, and the platform's event
 * handlers. Each handler checks the event's class and kind, finds the toolbar through the handle
 * given as handler data, and forwards to its methods, answering eventNotHandledErr whenever
 * something is missing.
 */
#include "platform/HIToolbarModule.h"

#include "platform/CFException.h"
#include "platform/CFMutableArray.h"
#include "platform/CFString.h"
#include "platform/HIToolbar.h"
#include "platform/HIToolbarItem.h"
#include "platform/PlatformEvents.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSysInfo>

#include <cstring>

namespace {

// Never destroyed, like the runtime's tables: a toolbar that goes among the static objects at exit
// still takes itself out.
QList<HIToolbar *> &pToolbars()
{
    static QList<HIToolbar *> &toolbars = *new QList<HIToolbar *>;
    return toolbars;
}

// The event's class as its four-character text.
QString eventClassText(CFTypeRef event)
{
    const std::uint32_t eventClass = GetEventClass(event);
    char bytes[4];
    std::memcpy(bytes, &eventClass, sizeof bytes);
    // memcpy puts the code's bytes in host order. On a little-endian machine, a class whose code
    // spells "tbar" most significant byte first reads as "rabt" and is reversed back.
    return HIToolbarModule::SmartReverse(QString::fromLatin1(bytes, 4));
}

// Fills the platform's identifier array with the identifiers the toolbar gives.
OSStatus answerIdentifiers(CFTypeRef event, CFTypeRef userData, bool defaults)
{
    if (eventClassText(event) != QLatin1String("tbar"))
        return eventNotHandledErr;
    // A failed read is reset to 0, so one check below covers both it and missing handler data.
    CFTypeRef array = 0;
    if (GetEventParameter(event, kEventParamMutableArray, typeCFMutableArrayRef, &array) != noErr)
        array = 0;
    if (userData == 0 || array == 0)
        return eventNotHandledErr;
    HIToolbar *toolbar = HIToolbarModule::FindToolbar(userData);
    if (!toolbar)
        return eventNotHandledErr;
    CFMutableArray identifiers(array, true);
    QStringList list;
    if (defaults) {
        list = toolbar->GetDefaultItems();
    } else {
        // The allowed set is the toolbar's Count items read by index, in order. An empty list
        // still returns noErr with nothing appended.
        for (int i = 0; i < toolbar->Count(); ++i)
            list.append(toolbar->Item(i));
    }
    for (const QString &identifier : std::as_const(list)) {
        const CFString string(identifier);
        identifiers.Append(&string);
    }
    return noErr;
}

} // namespace

namespace HIToolbarModule {

void Append(HIToolbar *toolbar)
{
    // Null, and any toolbar whose handle is already listed, are ignored, so the list holds one
    // entry per handle.
    if (toolbar && IndexOf(toolbar) == -1)
        pToolbars().append(toolbar);
}

void Remove(HIToolbar *toolbar)
{
    const int index = IndexOf(toolbar);
    if (index >= 0)
        pToolbars().removeAt(index);
}

int IndexOf(const HIToolbar *toolbar)
{
    if (!toolbar)
        return -1;
    const auto &toolbars = pToolbars();
    // A linear scan by handle: a different HIToolbar object with the same handle counts as
    // present.
    for (int i = 0; i < toolbars.size(); ++i)
        if (toolbars.at(i)->Handle() == toolbar->Handle())
            return i;
    return -1;
}

HIToolbar *FindToolbar(CFTypeRef handle)
{
    for (HIToolbar *toolbar : std::as_const(pToolbars()))
        if (toolbar->Handle() == handle)
            return toolbar;
    return nullptr;
}

OSStatus GetDefaultIdentifiers(CFTypeRef, CFTypeRef event, CFTypeRef userData)
{
    return answerIdentifiers(event, userData, true);
}

OSStatus GetAllowedIdentifiers(CFTypeRef, CFTypeRef event, CFTypeRef userData)
{
    return answerIdentifiers(event, userData, false);
}

OSStatus CreateToolbarItem(CFTypeRef, CFTypeRef event, CFTypeRef userData)
{
    CFTypeRef reference = 0;
    if (GetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, &reference) != noErr)
        return eventNotHandledErr;
    const QString identifier = CFString(reference, true).Value();
    HIToolbar *toolbar = FindToolbar(userData);
    if (!toolbar)
        return eventNotHandledErr;
    // The wrapper creates the item with a count it owns and gives that count back on leaving this
    // function, whether CreateItem refuses or not.
    HIToolbarItem item(identifier);
    if (!toolbar->CreateItem(item))
        return eventNotHandledErr;
    return SetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, item.Handle()) == noErr
               ? noErr
               : eventNotHandledErr;
}

OSStatus ToolbarDelegate(CFTypeRef, CFTypeRef event, CFTypeRef userData)
{
    const QString eventClass = eventClassText(event);
    const std::uint32_t kind = GetEventKind(event);
    if (eventClass == QLatin1String("tbar")) {
        // Toolbar events are forwarded only for kinds 5 through 9, passed on unchanged as ints;
        // any other kind goes back to the platform.
        if (kind < 5 || kind > 9)
            return eventNotHandledErr;
        HIToolbar *toolbar = FindToolbar(userData);
        if (!toolbar)
            return eventNotHandledErr;
        toolbar->TriggerEvent(int(kind));
        return noErr;
    }
    // Item events carry the item's handle as handler data, so a borrowing wrapper finds the
    // toolbar and reports the click by identifier.
    if (eventClass == QLatin1String("tbit") && kind == 8) {
        const HIToolbarItem item(userData);
        HIToolbar *toolbar = item.Toolbar();
        if (!toolbar)
            return eventNotHandledErr;
        toolbar->ClickItem(item.Identifier());
        return noErr;
    }
    return eventNotHandledErr;
}

std::uint32_t OSTypeToUInt32(const QByteArray &code)
{
    // Longer codes are cut to four bytes and shorter ones are padded with zero bytes; "ab" gives
    // 0x61620000, with the first byte most significant.
    const QByteArray four = code.left(4).leftJustified(4, '\0');
    return std::uint32_t(std::uint8_t(four.at(0))) << 24 | std::uint32_t(std::uint8_t(four.at(1))) << 16 |
           std::uint32_t(std::uint8_t(four.at(2))) << 8 | std::uint32_t(std::uint8_t(four.at(3)));
}

QString Reverse(const QString &text)
{
    QString reversed;
    reversed.reserve(text.size());
    for (auto it = text.crbegin(); it != text.crend(); ++it)
        reversed.append(*it);
    return reversed;
}

QString SmartReverse(const QString &text)
{
    // On big-endian hosts, bytes read from memory are already in code order, so the text is
    // returned unchanged.
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? Reverse(text) : text;
}

QByteArray AsMemoryBlock(const QString &filePath)
{
    QFile file(filePath);
    // An empty path is refused before any open is tried; both cases throw rather than return an
    // empty array.
    if (filePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw NilObjectException();
    return file.readAll();
}

QByteArray AsMemoryBlock(const QImage &picture)
{
    if (picture.isNull())
        throw NilObjectException();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Throwing on a failed write means a caller never gets partial bytes already in the buffer.
    if (!writer.write(picture))
        throw NilObjectException();
    return bytes;
}

} // namespace HIToolbarModule
