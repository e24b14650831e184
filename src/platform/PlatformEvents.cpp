/*
 * Makes events as runtime instances of a class registered as "Event", each body holding a fixed
 * class and kind plus parameters keyed by name, every parameter carrying a type tag and a counted
 * value. Setting a parameter takes a count on the new value before dropping the one it replaces,
 * and reading returns a value without a count, and only when the type tag matches. Handlers live
 * in the HIObjectBody of a target. Sending offers the event to them newest first and stops at the
 * first answer other than eventNotHandledErr.
 */
#include "platform/PlatformEvents.h"

#include <QHash>

namespace {

class EventBody : public CFRuntimeBody
{
public:
    struct Parameter
    {
        OSType type;
        CFTypeRef value;
    };
    EventBody(OSType eventClass, std::uint32_t kind) : eventClass(eventClass), kind(kind) {}
    // Each parameter holds the count taken in SetEventParameter, so the event gives back exactly
    // one count per stored value.
    ~EventBody() override
    {
        for (const Parameter &parameter : std::as_const(parameters))
            CFRelease(parameter.value);
    }
    const OSType eventClass;
    const std::uint32_t kind;
    QHash<OSType, Parameter> parameters;
};

CFTypeID eventTypeID()
{
    // A function-local static, so the class is registered once on first use and every later call
    // reuses the same id.
    static const CFTypeID id = CFRuntimeRegisterClass("Event");
    return id;
}

EventBody *eventBody(CFTypeRef event)
{
    // Null for anything that is not an Event instance; every function below checks this before
    // touching the body.
    return CFRuntimeBodyOf<EventBody>(event, eventTypeID());
}

} // namespace

CFTypeRef CreateEvent(OSType eventClass, std::uint32_t kind)
{
    return CFRuntimeCreateInstance(eventTypeID(), std::make_unique<EventBody>(eventClass, kind));
}

OSType GetEventClass(CFTypeRef event)
{
    const EventBody *body = eventBody(event);
    return body ? body->eventClass : 0;
}

std::uint32_t GetEventKind(CFTypeRef event)
{
    const EventBody *body = eventBody(event);
    return body ? body->kind : 0;
}

OSStatus SetEventParameter(CFTypeRef event, OSType name, OSType type, CFTypeRef value)
{
    EventBody *body = eventBody(event);
    if (!body || !CFRuntimeIsLive(value))
        return paramErr;
    // The count is taken before the old value is released, so setting the same value again under
    // the same name leaves its count unchanged instead of dropping it to zero first.
    CFRetain(value);
    const auto old = body->parameters.constFind(name);
    const CFTypeRef replaced = old != body->parameters.constEnd() ? old->value : 0;
    body->parameters.insert(name, {type, value});
    CFRelease(replaced);
    return noErr;
}

OSStatus GetEventParameter(CFTypeRef event, OSType name, OSType desiredType, CFTypeRef *value)
{
    const EventBody *body = eventBody(event);
    if (!body || !value)
        return paramErr;
    const auto parameter = body->parameters.constFind(name);
    // A parameter stored under a different type tag counts as missing, so a string asked for as
    // typeCFMutableArrayRef gives eventParameterNotFoundErr.
    if (parameter == body->parameters.constEnd() || parameter->type != desiredType)
        return eventParameterNotFoundErr;
    *value = parameter->value;
    return noErr;
}

OSStatus InstallEventHandler(CFTypeRef target, EventHandlerProcPtr handler, const QList<EventTypeSpec> &types,
                             CFTypeRef userData)
{
    auto *body = dynamic_cast<HIObjectBody *>(CFRuntimeGetAnyBody(target));
    if (!body || !handler || types.isEmpty())
        return paramErr;
    // Nothing checks for duplicates, so a handler installed twice can run twice for one event.
    body->handlers.append({handler, types, userData});
    return noErr;
}

OSStatus SendEventToEventTarget(CFTypeRef event, CFTypeRef target)
{
    const auto *body = dynamic_cast<HIObjectBody *>(CFRuntimeGetAnyBody(target));
    if (!body || !eventBody(event))
        return paramErr;
    const OSType eventClass = GetEventClass(event);
    const std::uint32_t kind = GetEventKind(event);
    // A copy: a handler may install handlers or release the target while it runs.
    const QList<HIObjectBody::Handler> handlers = body->handlers;
    // Walks backwards, so the handler installed last is asked first.
    for (auto handler = handlers.crbegin(); handler != handlers.crend(); ++handler) {
        const bool wanted =
            std::any_of(handler->types.cbegin(), handler->types.cend(), [&](const EventTypeSpec &t) {
                return t.eventClass == eventClass && t.eventKind == kind;
            });
        if (!wanted)
            continue;
        OSStatus status = eventNotHandledErr;
        try {
            status = handler->procedure(0, event, handler->userData);
        } catch (...) {
            status = eventNotHandledErr;
        }
        // Any other status, an error such as paramErr included, ends dispatch and is returned as
        // is.
        if (status != eventNotHandledErr)
            return status;
    }
    return eventNotHandledErr;
}
