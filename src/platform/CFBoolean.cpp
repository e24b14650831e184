/*
 * Wraps the runtime's Boolean objects: a bool is turned into the true or false object by looking
 * up its exported constant in the framework bundle, and Value reads it back through the runtime.
 */
#include "platform/CFBoolean.h"

#include "platform/CFBooleanRuntime.h"
#include "platform/CFBundle.h"
#include "platform/CFBundleRuntime.h"
#include "platform/CFString.h"
#include "platform/CFURL.h"
#include "platform/CFURLRuntime.h"

namespace {
const QString className = QStringLiteral("CFBoolean");
}

CFBoolean::CFBoolean(bool value)
{
    Build(value);
}

CFBoolean::CFBoolean(CFTypeRef reference, bool retain) : CFObject(reference, retain)
{
    AssertType(CFBooleanGetTypeID(), nullptr, className);
}

CFBoolean &CFBoolean::operator=(bool value)
{
    Build(value);
    return *this;
}

// Builds a URL and a bundle for the framework path and asks for the constant by name. The returned
// address points at a CFTypeRef, which is read and adopted. When the name is not found, the
// reference becomes 0 and the validity check raises.
void CFBoolean::Build(bool value)
{
    // The constant is looked up by name in the runtime's framework bundle each time.
    const CFString path(QString::fromLatin1(kCFBundleCoreFoundationPath));
    const CFURL url(&path, kCFURLPOSIXPathStyle, true);
    const CFBundle bundle(&url);
    const CFString name(value ? QStringLiteral("kCFBooleanTrue") : QStringLiteral("kCFBooleanFalse"));
    const void *constant = bundle.GetDataPointerForName(&name);
    Adopt(constant ? *static_cast<const CFTypeRef *>(constant) : 0);
    AssertValidObject(QStringLiteral("Constructor"), className);
}

// Checks the reference first, so an empty wrapper raises instead of answering false.
bool CFBoolean::Value() const
{
    AssertValidObject(QStringLiteral("Value"), className);
    return CFBooleanGetValue(pCFObjectRef);
}
