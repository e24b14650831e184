/*
 * Holds the runtime's two Boolean objects as immortal instances made on first use, and exposes
 * them through functions and the exported constant references.
 */
#include "platform/CFBooleanRuntime.h"

namespace {

class BooleanBody : public CFRuntimeBody
{
public:
    explicit BooleanBody(bool value) : value(value) {}
    QString description() const override { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    const bool value;
};

// Both objects are created on the first call, whichever value is asked for, and the same static
// references are returned afterwards. Because the statics live inside the function, a call made
// while other globals are being initialized still finds them.
CFTypeRef &constant(bool value)
{
    static CFTypeRef yes =
        CFRuntimeCreateImmortalInstance(CFBooleanGetTypeID(), std::make_unique<BooleanBody>(true));
    static CFTypeRef no =
        CFRuntimeCreateImmortalInstance(CFBooleanGetTypeID(), std::make_unique<BooleanBody>(false));
    return value ? yes : no;
}

} // namespace

const CFTypeRef &kCFBooleanTrue = constant(true);
const CFTypeRef &kCFBooleanFalse = constant(false);

CFTypeID CFBooleanGetTypeID()
{
    static const CFTypeID id = CFRuntimeRegisterClass("CFBoolean");
    return id;
}

CFTypeRef CFBooleanTrue()
{
    return constant(true);
}

CFTypeRef CFBooleanFalse()
{
    return constant(false);
}

bool CFBooleanGetValue(CFTypeRef boolean)
{
    const auto *body = CFRuntimeBodyOf<BooleanBody>(boolean, CFBooleanGetTypeID());
    return body && body->value;
}
