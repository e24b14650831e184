/*
 * Wraps raw references in typed wrappers through a table from runtime type ID to constructor,
 * built lazily on first use. It also holds the static callback records and one global current
 * dictionary applier. CreateObjectFromReference checks the reference, finds its kind's constructor
 * and hands that constructor one count. Dictionary walks go through DictionaryApplierFunction,
 * which forwards each entry to whichever applier ApplierWalk or CustomDictionaryApplier last made
 * current; walkDepth tells a nested walk from an outer one.
 */
#include "platform/CoreFoundation.h"

#include "platform/CFException.h"
#include "platform/CFObject.h"
#include "platform/iCFConstructor.h"
#include "platform/iCFDictionaryApplier.h"

#include <QHash>

namespace {

using Factory = QHash<CFTypeID, std::shared_ptr<iCFConstructor>>;

// The pointer is a function-local static, so it exists before first use; it stays null until
// InitFactory runs.
std::unique_ptr<Factory> &factory()
{
    static std::unique_ptr<Factory> pFactory;
    return pFactory;
}

// Shared by every walk, so only one applier receives entries at a time.
iCFDictionaryApplier *pCurDictionaryApplier = nullptr;
int walkDepth = 0;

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
        std::make_shared<CFStringConstructor>(),     std::make_shared<CFDataConstructor>(),
        std::make_shared<CFBooleanConstructor>(),    std::make_shared<CFURLConstructor>(),
        std::make_shared<CFBundleConstructor>(),     std::make_shared<CFNumberConstructor>(),
        std::make_shared<CFDateConstructor>(),       std::make_shared<CFArrayConstructor>(),
        std::make_shared<CFDictionaryConstructor>(),
    };
    // Each entry is keyed by its constructor's own TypeID; QHash::insert replaces, so if two
    // constructors gave one ID, the later one would win.
    for (const auto &entry : entries)
        built->insert(entry->TypeID(), entry);
    // The table is installed only after it is fully built, so a throw while building leaves the
    // previous factory in place.
    factory() = std::move(built);
}

std::shared_ptr<CFObject> CreateObjectFromReference(CFTypeRef reference, bool retain)
{
    // A zero reference returns null before the factory is built or any check runs.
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
    // The count is taken only after both checks pass, so a throw never leaves an extra count
    // behind.
    if (retain)
        Retain(reference);
    return entry->CreateObject(reference);
}

const CFArrayCallBacks *ArrayCallbacks()
{
    // Version 0 records whose retain and release go through the callbacks below, so stored
    // elements stay alive while the container holds them.
    static const CFArrayCallBacks pArrayCallbacks{0, RetainCallback, ReleaseCallback, CopyDescriptionCallback,
                                                  EqualCallback};
    return &pArrayCallbacks;
}

const CFDictionaryKeyCallBacks *DictionaryKeyCallbacks()
{
    static const CFDictionaryKeyCallBacks pDictionaryKeyCallbacks{
        0, RetainCallback, ReleaseCallback, CopyDescriptionCallback, EqualCallback, HashCallback};
    return &pDictionaryKeyCallbacks;
}

const CFDictionaryValueCallBacks *DictionaryValueCallbacks()
{
    static const CFDictionaryValueCallBacks pDictionaryValueCallbacks{0, RetainCallback, ReleaseCallback,
                                                                      CopyDescriptionCallback, EqualCallback};
    return &pDictionaryValueCallbacks;
}

CFDictionaryApplierFunction GetDictionaryApplierFunction()
{
    return DictionaryApplierFunction;
}

void CustomDictionaryApplier(iCFDictionaryApplier *applier)
{
    pCurDictionaryApplier = applier;
}

iCFDictionaryApplier *CurrentDictionaryApplier()
{
    return pCurDictionaryApplier;
}

// outer is read before the new applier is installed, and nested is decided before the depth rises.
// For example, the first walk sees depth 0 and is not nested, while a walk started from its Apply
// sees depth 1 and is nested.
ApplierWalk::ApplierWalk(iCFDictionaryApplier *applier) : outer(pCurDictionaryApplier), nested(walkDepth > 0)
{
    ++walkDepth;
    CustomDictionaryApplier(applier);
}

ApplierWalk::~ApplierWalk()
{
    // Only a nested walk restores, so once the outermost walk ends its applier stays current.
    --walkDepth;
    if (nested)
        CustomDictionaryApplier(outer);
}

void DictionaryApplierFunction(CFTypeRef key, CFTypeRef value, void *context)
{
    // The applier is read once, so this entry goes to the same applier even if Apply installs
    // another.
    iCFDictionaryApplier *applier = pCurDictionaryApplier;
    if (!applier)
        return;
    // Each wrapper takes a count of its own, so dropping the wrappers leaves the dictionary's
    // counts untouched.
    const auto keyWrapper = CreateObjectFromReference(key, true);
    const auto valueWrapper = CreateObjectFromReference(value, true);
    // The context pointer reaches Apply as a plain integer.
    applier->Apply(keyWrapper, valueWrapper, qint64(reinterpret_cast<std::intptr_t>(context)));
}

CFTypeRef RetainCallback(const void *, CFTypeRef value)
{
    // Zero is passed through with no count taken, and released below with none given up.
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
    // A zero value gets no description and returns 0.
    return value != 0 ? CFCopyDescription(value) : 0;
}

bool EqualCallback(CFTypeRef first, CFTypeRef second)
{
    return CFEqual(first, second);
}

std::size_t HashCallback(CFTypeRef value)
{
    // Zero hashes to 0 without calling the runtime.
    return value != 0 ? CFHash(value) : 0;
}

} // namespace CoreFoundation
