#include "framework/FormPopup.h"

#include "framework/AccessibleControls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QItemSelectionModel>

namespace {

class PopupAccessible : public QAccessibleWidget
{
public:
    explicit PopupAccessible(FormPopup *popup) : QAccessibleWidget(popup, QAccessible::ComboBox)
    {
        // Rows chosen before an assistive tool first asked were chosen unseen.
        popup->selectChosenRow();
    }

    QString text(QAccessible::Text kind) const override
    {
        // Qt on Linux names a pop-up by its chosen row; here the name is the widget's own or its label's.
        if (kind == QAccessible::Value)
            return popup()->shownValue();
        // Qt's Linux bridge passes no value of a pop-up on, but it passes the description.
        if (kind == QAccessible::Description) {
            const QString shown = popup()->shownValue();
            const QString own = QAccessibleWidget::text(kind);
            if (shown.isEmpty() || own.isEmpty())
                return shown + own;
            return shown + QLatin1Char('\n') + own;
        }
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

QAccessible::UpdateHandler earlierHandler = nullptr;
void followShownRow(QAccessibleEvent *event);

void passOn(QAccessibleEvent *event)
{
    if (earlierHandler) {
        earlierHandler(event);
        return;
    }
    // Without a handler Qt gives the event to the desktop's accessibility bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(followShownRow);
}

// Qt tells an assistive tool of every change of what a box shows as a change of its value, also while
// the box's signals are blocked (a window refilling its pop-up); a pop-up's list and description follow.
void followShownRow(QAccessibleEvent *event)
{
    auto *popup =
        event->type() == QAccessible::ValueChanged ? qobject_cast<FormPopup *>(event->object()) : nullptr;
    if (popup)
        popup->selectChosenRow();
    passOn(event);
    if (popup) {
        QAccessibleEvent described(popup, QAccessible::DescriptionChanged);
        passOn(&described);
    }
}

} // namespace

FormPopup::FormPopup(QWidget *parent) : QComboBox(parent)
{
    AccessibleControls::installInterface<FormPopup, PopupAccessible>();
    static const bool installed = [] {
        earlierHandler = QAccessible::installUpdateHandler(followShownRow);
        return true;
    }();
    Q_UNUSED(installed);
    m_rows = view();
    // A tool's Toggle of a row would select it without choosing it.
    AccessibleControls::keepSelection(m_rows);
    // Qt says nothing of a change while no assistive tool is active.
    connect(this, &QComboBox::currentIndexChanged, this, &FormPopup::selectChosenRow);
}

QString FormPopup::shownValue() const
{
    if (currentIndex() >= 0)
        return currentText();
    const QString shown = placeholderText();
    return shown == m_drawnPlaceholder ? m_wholePlaceholder : shown;
}

void FormPopup::setPlaceholder(const QString &whole, const QString &drawn)
{
    m_wholePlaceholder = whole;
    m_drawnPlaceholder = drawn;
    setPlaceholderText(drawn);
    if (currentIndex() < 0) {
        QAccessibleValueChangeEvent changed(this, whole);
        QAccessible::updateAccessibility(&changed);
    }
}

void FormPopup::hidePopup()
{
    QComboBox::hidePopup();
    // The list selects the row under the pointer or the keys while it is open.
    selectChosenRow();
}

void FormPopup::selectChosenRow()
{
    QItemSelectionModel *selection = m_rows ? m_rows->selectionModel() : nullptr;
    if (!selection)
        return;
    const QModelIndex chosen = model()->index(currentIndex(), modelColumn(), rootModelIndex());
    if (!chosen.isValid()) {
        selection->clearSelection();
        return;
    }
    if (!selection->isSelected(chosen) || selection->selectedIndexes().size() != 1)
        selection->select(chosen, QItemSelectionModel::ClearAndSelect);
}
