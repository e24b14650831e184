#include "platform/CoreFoundation.h"

#include "platform/CFException.h"
#include "platform/CFObject.h"
#include "platform/iCFConstructor.h"

#include <QHash>

namespace {

using Factory = QHash<CFTypeID, std::shared_ptr<iCFConstructor>>;

std::unique_ptr<Factory> &factory()
{
    static std::unique_ptr<Factory> pFactory;
    return pFactory;
}

} // namespace

namespace CoreFoundation {

void Retain(CFTypeRef reference)
{
    if (reference != 0)
        CFRetain(reference);
}

CFTypeID GetTypeOfObject(CFTypeRef reference)
{
    return CFGetTypeID(reference);
}

void InitFactory()
{
    auto built = std::make_unique<Factory>();
    const std::shared_ptr<iCFConstructor> entries[] = {
        std::make_shared<CFStringConstructor>(),
        std::make_shared<CFDataConstructor>(),
        std::make_shared<CFArrayConstructor>(),
    };
    for (const auto &entry : entries)
        built->insert(entry->TypeID(), entry);
    factory() = std::move(built);
}

std::shared_ptr<CFObject> CreateObjectFromReference(CFTypeRef reference, bool retain)
{
    if (reference == 0)
        return nullptr;
    if (!factory())
        InitFactory();
    const QString method = QStringLiteral("CreateObjectFromReference");
    const QString module = QStringLiteral("CoreFoundation");
    if (!CFRuntimeIsLive(reference))
        throw CFNilObjectException(method, module);
    const auto entry = factory()->value(GetTypeOfObject(reference));
    if (!entry)
        throw CFTypeException(method, module);
    if (retain)
        Retain(reference);
    return entry->CreateObject(reference);
}

const CFArrayCallBacks *ArrayCallbacks()
{
    static const CFArrayCallBacks pArrayCallbacks{0, RetainCallback, ReleaseCallback, CopyDescriptionCallback,
                                                  EqualCallback};
    return &pArrayCallbacks;
}

CFTypeRef RetainCallback(const void *, CFTypeRef value)
{
    if (value != 0)
        CFRetain(value);
    return value;
}

void ReleaseCallback(const void *, CFTypeRef value)
{
    if (value != 0)
        CFRelease(value);
}

CFTypeRef CopyDescriptionCallback(CFTypeRef value)
{
    return value != 0 ? CFCopyDescription(value) : 0;
}

bool EqualCallback(CFTypeRef first, CFTypeRef second)
{
    return CFEqual(first, second);
}

} // namespace CoreFoundation
