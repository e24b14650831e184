#include "framework/FormPopup.h"

#include "framework/AccessibleControls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class PopupAccessible : public QAccessibleWidget
{
public:
    explicit PopupAccessible(FormPopup *popup) : QAccessibleWidget(popup, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        // Qt on Linux names a pop-up by its chosen row; here the name is the widget's own or its label's.
        if (kind == QAccessible::Value)
            return popup()->shownValue();
        return QAccessibleWidget::text(kind);
    }

    // The list of rows, as Qt's pop-ups have it.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(popup()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == popup()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (popup()->view()->isVisible())
            popup()->hidePopup();
        else
            popup()->showPopup();
    }

private:
    FormPopup *popup() const { return static_cast<FormPopup *>(widget()); }
};

QAccessibleInterface *popupAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(FormPopup::staticMetaObject.className()))
        if (auto *popup = qobject_cast<FormPopup *>(object))
            return new PopupAccessible(popup);
    return nullptr;
}

} // namespace

FormPopup::FormPopup(QWidget *parent) : QComboBox(parent)
{
    static const bool installed = [] {
        AccessibleControls::installFactory(popupAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

QString FormPopup::shownValue() const
{
    return currentIndex() >= 0 ? currentText() : placeholderText();
}
