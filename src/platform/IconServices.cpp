/*
 * Backs icon references with theme icons. A reference is a runtime instance of its own registered
 * type, whose body holds a QIcon found by name through a fixed table of system icon type codes.
 * GetIconRef makes a reference, IconRefGetQIcon reads it, and ReleaseIconRef gives it back.
 */
#include "platform/IconServices.h"

#include <QHash>

namespace {

class IconBody : public CFRuntimeBody
{
public:
    explicit IconBody(QIcon icon) : icon(std::move(icon)) {}
    const QIcon icon;
};

// Builds a code most significant byte first, as OSTypeToUInt32 does, so table keys match codes
// made from text; the fifth char is the literal's terminator and is ignored.
constexpr std::uint32_t code(const char (&text)[5])
{
    return std::uint32_t(uchar(text[0])) << 24 | std::uint32_t(uchar(text[1])) << 16 |
           std::uint32_t(uchar(text[2])) << 8 | std::uint32_t(uchar(text[3]));
}

} // namespace

CFTypeID IconRefGetTypeID()
{
    static const CFTypeID id = CFRuntimeRegisterClass("IconRef");
    return id;
}

QString IconThemeName(std::uint32_t iconType)
{
    static const QHash<std::uint32_t, QString> names{
        {code("fldr"), QStringLiteral("folder")},
        {code("trsh"), QStringLiteral("user-trash")},
        {code("ftrh"), QStringLiteral("user-trash-full")},
        {code("docu"), QStringLiteral("text-x-generic")},
        {code("APPL"), QStringLiteral("application-x-executable")},
        {code("caut"), QStringLiteral("dialog-warning")},
        {code("note"), QStringLiteral("dialog-information")},
        {code("stop"), QStringLiteral("dialog-error")},
        {code("help"), QStringLiteral("help-browser")},
        {code("hdsk"), QStringLiteral("drive-harddisk")},
        {code("cddr"), QStringLiteral("media-optical")},
        {code("prnt"), QStringLiteral("printer")},
        {code("root"), QStringLiteral("computer")},
        {code("home"), QStringLiteral("user-home")},
        {code("desk"), QStringLiteral("user-desktop")},
        {code("srch"), QStringLiteral("system-search")},
        {code("dlod"), QStringLiteral("folder-download")},
        {code("lock"), QStringLiteral("changes-prevent")},
        {code("unlk"), QStringLiteral("changes-allow")},
    };
    // An unknown type gives an empty name.
    return names.value(iconType);
}

OSStatus GetIconRef(std::int16_t vRefNum, std::uint32_t creator, std::uint32_t iconType, CFTypeRef *icon)
{
    // The volume number is ignored. A null out-pointer is refused, and *icon is cleared so that
    // every failure below leaves it 0.
    Q_UNUSED(vRefNum)
    if (!icon)
        return -50; // paramErr
    *icon = 0;
    // Only the system creator uses the table; any other creator, or a name the current theme
    // lacks, gives noSuchIconErr.
    const QString name = creator == kSystemIconsCreator ? IconThemeName(iconType) : QString();
    if (name.isEmpty() || !QIcon::hasThemeIcon(name))
        return noSuchIconErr;
    *icon = CFRuntimeCreateInstance(IconRefGetTypeID(), std::make_unique<IconBody>(QIcon::fromTheme(name)));
    return *icon == 0 ? noSuchIconErr : 0;
}

void ReleaseIconRef(CFTypeRef icon)
{
    // Only references of this type are released, so 0 or a reference of another type is ignored.
    if (CFRuntimeBodyOf<IconBody>(icon, IconRefGetTypeID()))
        CFRelease(icon);
}

QIcon IconRefGetQIcon(CFTypeRef icon)
{
    const auto *body = CFRuntimeBodyOf<IconBody>(icon, IconRefGetTypeID());
    return body ? body->icon : QIcon();
}
