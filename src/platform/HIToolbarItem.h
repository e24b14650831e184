#pragma once

#include "platform/CFRuntime.h"

#include <QString>

class HIToolbar;
class QImage;

// One item of a window toolbar. Made from an identifier, it makes the platform item and installs
// the click handler that reaches the item's toolbar, and gives up its count on the platform item
// when it goes (a toolbar that took the item keeps its own). Made from a reference, it only names
// an existing item. Platform refusals go to HandleError, which does nothing: the operation changes
// nothing and a getter answers "" or 0.
class HIToolbarItem
{
public:
    static constexpr std::uint32_t kAllowDuplicates = 1;
    static constexpr std::uint32_t kCantBeRemoved = 2;
    static constexpr std::uint32_t kAnchoredLeft = 4;
    static constexpr std::uint32_t kSelected = 128;

    explicit HIToolbarItem(const QString &identifier);
    explicit HIToolbarItem(CFTypeRef reference);
    ~HIToolbarItem();
    HIToolbarItem(const HIToolbarItem &) = delete;
    HIToolbarItem &operator=(const HIToolbarItem &) = delete;
    HIToolbarItem(HIToolbarItem &&other) noexcept;
    HIToolbarItem &operator=(HIToolbarItem &&other) noexcept;

    CFTypeRef Handle() const { return pHandle; }
    QString Identifier() const;

    void Caption(const QString &caption);
    QString Caption() const;
    void Enabled(bool enabled);
    bool Enabled() const;
    // The help texts set through this wrapper (a wrapper made from a reference starts with none).
    void HelpTag(const QString &text);
    QString HelpTag() const { return pShortHelpTag; }
    void LongHelpTag(const QString &text);
    QString LongHelpTag() const { return pLongHelpTag; }

    void AllowDuplicates(bool value) { SetAttribute(kAllowDuplicates, value); }
    bool AllowDuplicates() const { return HasAttribute(kAllowDuplicates); }
    void CantBeRemoved(bool value) { SetAttribute(kCantBeRemoved, value); }
    bool CantBeRemoved() const { return HasAttribute(kCantBeRemoved); }
    void AnchoredLeft(bool value) { SetAttribute(kAnchoredLeft, value); }
    bool AnchoredLeft() const { return HasAttribute(kAnchoredLeft); }
    void Selected(bool value) { SetAttribute(kSelected, value); }
    bool Selected() const { return HasAttribute(kSelected); }

    // The registered toolbar that holds the item, or null.
    HIToolbar *Toolbar() const;
    CFTypeRef ToolbarHandle() const;
    // A four-character code, as MacRoman text.
    QString CommandID() const;
    void CommandID(const QString &code);

    void HandleError(OSStatus status) const;
    // Makes the picture (its alpha channel the mask) the item's image. A null picture, or one that
    // cannot be turned into PNG bytes, raises NilObjectException and leaves the image as it was;
    // bytes that do not decode leave it as it was quietly.
    void SetImage(const QImage &picture);
    // The same with the PNG bytes of a file; a file that cannot be read raises NilObjectException.
    void SetImageFromFile(const QString &filePath);
    // The system icon of the creator and icon type codes (four characters each) becomes the item's
    // image; when there is no such icon, or it can't be set, the image stays as it was.
    void SetImageFromIcon(const QString &creator, const QString &iconType);

private:
    void SetHelpTags();
    void ChangeAttributes(std::uint32_t attributesToSet, std::uint32_t attributesToClear);
    std::uint32_t GetAttributes() const;
    bool InstallCarbonEventsHandler();
    void SetAttribute(std::uint32_t bit, bool value);
    bool HasAttribute(std::uint32_t bit) const { return (GetAttributes() & bit) == bit; }
    void SetImageFromPNG(const QByteArray &png);

    QString pShortHelpTag;
    QString pLongHelpTag;
    CFTypeRef pHandle = 0;
    bool pOwnsHandle = false;
};
