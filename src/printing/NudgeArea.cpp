/*
 * Keeps a canvas that paints nothing over a nudge arrow or margin button. Its accessible interface
 * reports a client with no name and an invisible state. Its attributes stop Qt from filling its
 * background or treating it as opaque, so the button beneath stays visible.
 */
#include "printing/NudgeArea.h"

#include "framework/AccessibleControls.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class AreaAccessible : public QAccessibleWidget
{
public:
    explicit AreaAccessible(QWidget *area) : QAccessibleWidget(area, QAccessible::Client) {}

    // Qt would name it after its group box.
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? QString() : QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

} // namespace

NudgeArea::NudgeArea(QWidget *parent) : Canvas(parent)
{
    AccessibleControls::installInterface<NudgeArea, AreaAccessible>();
    // Not opaque and with no system background, the widget's empty paintEvent leaves the button's
    // pixels in place.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_NoSystemBackground);
}

void NudgeArea::paintEvent(QPaintEvent *) {}
