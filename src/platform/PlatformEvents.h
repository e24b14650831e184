#pragma once

#include "platform/CFRuntime.h"

#include <QList>

// Events of the window platform: runtime objects with a class, a kind and parameters, sent to a
// target (a toolbar or a toolbar item) whose installed handlers answer them. Handlers run on the
// event thread inside the call that sent the event; whatever one throws stays here and counts as
// not handled, so nothing crosses into the event loop.

using OSType = std::uint32_t;

// The value of a four-character code: its first character in the most significant byte.
constexpr OSType FourCharCode(const char (&code)[5])
{
    return OSType(static_cast<unsigned char>(code[0])) << 24 |
           OSType(static_cast<unsigned char>(code[1])) << 16 |
           OSType(static_cast<unsigned char>(code[2])) << 8 | OSType(static_cast<unsigned char>(code[3]));
}

constexpr OSStatus noErr = 0;
constexpr OSStatus paramErr = -50;
constexpr OSStatus errInvalidWindowRef = -5600;
constexpr OSStatus eventParameterNotFoundErr = -9870;
constexpr OSStatus eventNotHandledErr = -9874;

constexpr OSType kEventClassToolbar = FourCharCode("tbar");
constexpr OSType kEventClassToolbarItem = FourCharCode("tbit");
constexpr std::uint32_t kEventToolbarGetDefaultIdentifiers = 1;
constexpr std::uint32_t kEventToolbarGetAllowedIdentifiers = 2;
constexpr std::uint32_t kEventToolbarCreateItemWithIdentifier = 3;
constexpr std::uint32_t kEventToolbarItemAdded = 5;
constexpr std::uint32_t kEventToolbarItemRemoved = 6;
constexpr std::uint32_t kEventToolbarDisplayModeChanged = 7;
constexpr std::uint32_t kEventToolbarDisplaySizeChanged = 8;
constexpr std::uint32_t kEventToolbarLayoutChanged = 9;
constexpr std::uint32_t kEventToolbarItemPerformAction = 8;

constexpr OSType kEventParamMutableArray = FourCharCode("marr");
constexpr OSType typeCFMutableArrayRef = FourCharCode("cfma");
constexpr OSType kEventParamToolbarItemIdentifier = FourCharCode("tbii");
constexpr OSType typeCFStringRef = FourCharCode("cfst");
constexpr OSType kEventParamToolbarItem = FourCharCode("tbit");
constexpr OSType typeHIToolbarItemRef = FourCharCode("tbit");

struct EventTypeSpec
{
    OSType eventClass;
    std::uint32_t eventKind;
};

using EventHandlerProcPtr = OSStatus (*)(CFTypeRef callReference, CFTypeRef event, CFTypeRef userData);

// The body of every object that can receive events.
class HIObjectBody : public CFRuntimeBody
{
public:
    struct Handler
    {
        EventHandlerProcPtr procedure;
        QList<EventTypeSpec> types;
        CFTypeRef userData;
    };
    QList<Handler> handlers;
};

// A new event with a count of 1.
CFTypeRef CreateEvent(OSType eventClass, std::uint32_t kind);
OSType GetEventClass(CFTypeRef event);
std::uint32_t GetEventKind(CFTypeRef event);
// The event keeps a count on the value until it goes.
OSStatus SetEventParameter(CFTypeRef event, OSType name, OSType type, CFTypeRef value);
// The value, without a count of its own.
OSStatus GetEventParameter(CFTypeRef event, OSType name, OSType desiredType, CFTypeRef *value);
OSStatus InstallEventHandler(CFTypeRef target, EventHandlerProcPtr handler, const QList<EventTypeSpec> &types,
                             CFTypeRef userData);
// Offers the event to the target's handlers, the last installed first, until one handles it;
// eventNotHandledErr when none does.
OSStatus SendEventToEventTarget(CFTypeRef event, CFTypeRef target);
