/*
 * Draws a colour well as an image and turns clicks, drags, drops and window-state changes into
 * colour changes. Qt's event overrides forward to the Event_ handlers, which update the pressed,
 * dragged and picking flags and call draw() to schedule a repaint. paintEvent then paints
 * rendered(), which is picture() with dimming applied. setColor, a confirmed pick and dropped hex
 * text emit colorChange, and each resets or records a cached hex text used to skip repeats. The
 * picker and the drag starter are process-wide function objects that stay empty unless set.
 */
#include "framework/SmartColorWell.h"

#include "framework/HexColour.h"
#include "framework/WindowHold.h"

#include <QColorDialog>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

SmartColorWell::Picker &picker()
{
    // Empty until setPicker is called; pickColor uses the colour dialog while it is empty, so
    // passing a null function restores the dialog.
    static SmartColorWell::Picker installed;
    return installed;
}

SmartColorWell::DragStarter &dragStarter()
{
    static SmartColorWell::DragStarter installed;
    return installed;
}

QColor grey(double brightness)
{
    return QColor::fromHsvF(0, 0, qBound(0.0, brightness, 1.0));
}

QColor darker(const QColor &colour, double by)
{
    const QColor hsv = colour.toHsv();
    return QColor::fromHsvF(hsv.hsvHueF(), hsv.hsvSaturationF(), qMax(0.0, hsv.valueF() - by));
}

// Outline of the w x h rectangle at (x, y) covering exactly its pixels.
void outline(QPainter &p, int x, int y, int w, int h, const QColor &colour)
{
    if (w <= 0 || h <= 0)
        return;
    p.setPen(colour);
    p.setBrush(Qt::NoBrush);
    // With a one-pixel pen, a w-1 by h-1 rectangle covers w by h pixels, from x through x+w-1.
    p.drawRect(x, y, w - 1, h - 1);
}

} // namespace

SmartColorWell::SmartColorWell(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void SmartColorWell::Event_Open()
{
    // A margin of 0 means unset: heights below 20 get 2, others get 5. A negative margin becomes
    // 0.
    if (m_margin == 0)
        m_margin = height() < 20 ? 2 : 5;
    m_margin = qMax(0, m_margin);
    m_prompt = QStringLiteral("Pick a color:");
    setAcceptDrops(true);
    m_opened = true;
    emit opened();
}

void SmartColorWell::showEvent(QShowEvent *event)
{
    if (!m_opened)
        Event_Open();
    QWidget::showEvent(event);
}

void SmartColorWell::setMargin(int margin)
{
    m_margin = margin;
    draw();
}

void SmartColorWell::setAlsoDimColor(bool on)
{
    m_alsoDim = on;
    draw();
}

void SmartColorWell::setColor(const QColor &colour)
{
    if (colour == m_color)
        return;
    m_color = colour;
    // Resetting the hex cache lets text equal to the last applied text take effect again once the
    // colour has changed by another route.
    m_lastColorAsHexString = QStringLiteral("?");
    draw();
    emit colorChange(colour);
}

QString SmartColorWell::getColorAsHexString() const
{
    return HexColour::format(m_color);
}

QColor SmartColorWell::integer2Color(qint64 n)
{
    return HexColour::colourOf(n);
}

void SmartColorWell::setColorFromHexString(const QString &text)
{
    // Repeating the last applied text, in any letter case, is skipped; colorChange follows only
    // when the parsed colour differs.
    if (text.compare(m_lastColorAsHexString, Qt::CaseInsensitive) == 0)
        return;
    m_lastColorAsHexString = text;
    const QColor old = m_color;
    m_color = HexColour::parse(text);
    if (m_color != old) {
        draw();
        emit colorChange(m_color);
    }
}

void SmartColorWell::pickColor()
{
    QColor c = m_color;
    // Keeps the well undimmed while the picker makes its window inactive.
    m_pickingColor = true;
    draw();
    bool confirmed = false;
    if (picker()) {
        confirmed = picker()(c, m_prompt, this);
    } else {
        // The dialog is the well's child, on the stack while it runs.
        const WindowHold hold(this);
        const QColor chosen = QColorDialog::getColor(c, this, m_prompt);
        confirmed = chosen.isValid();
        if (confirmed)
            c = chosen;
    }
    m_pickingColor = false;
    if (confirmed)
        m_color = c;
    // A confirmed pick emits colorChange even when the chosen colour equals the old one, unlike
    // setColor.
    if (confirmed) {
        m_lastColorAsHexString = QStringLiteral("?");
        emit colorChange(c);
    }
    draw();
}

bool SmartColorWell::withinColorBox(int x, int y) const
{
    // Inclusive at both ends, unlike withinControl: in a 40-wide well with margin 5, x from 5 to
    // 35 lies in the box.
    return m_margin <= x && x <= width() - m_margin && m_margin <= y && y <= height() - m_margin;
}

bool SmartColorWell::withinControl(int x, int y) const
{
    return 0 <= x && x < width() && 0 <= y && y < height();
}

bool SmartColorWell::isDimmed() const
{
    if (m_pickingColor)
        return false;
    return !isEnabled() || !isActiveWindow();
}

QImage SmartColorWell::picture() const
{
    const int w = width();
    const int h = height();
    QImage image(qMax(1, w), qMax(1, h), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const double d = m_mouseDownAndWithin ? 0.44 : 0.0;
    const double bands[] = {0.87, 0.90, 0.93, 0.96, 1.0};
    // Five overlapping bands, each 0.4h tall and 0.2h apart, are each painted over the last,
    // shading the bevel lighter downward; at h 20 they start at 0, 4, 8, 12 and 16.
    for (int i = 0; i < 5; ++i)
        p.fillRect(QRect(0, int(0.2 * i * h), w, int(0.4 * h)), grey(bands[i] - d));
    outline(p, 0, 0, w, h, grey(0.5 - d / 2));
    outline(p, 1, 1, w - 2, h - 2, grey(0.85 - d));
    p.setPen(grey(0.99 - d));
    p.drawLine(1, 1, w - 2, 1);
    p.setPen(grey(0.93 - d));
    p.drawLine(2, 2, w - 3, 2);
    p.setPen(grey(0.95 - d));
    p.drawLine(2, h - 2, w - 3, h - 2);

    const int m = m_margin;
    const QColor k = m_mouseDownAndWithin ? darker(m_color, 0.44) : m_color;
    const QColor k1 = darker(k, 0.1);
    const QColor k2 = darker(k1, 0.1);
    if (w - 2 * m > 0 && h - 2 * m > 0)
        p.fillRect(QRect(m, m, w - 2 * m, h - 2 * m), k);
    // The inner outline's bottom row coincides with the outer outline's, which is drawn last and
    // covers it.
    outline(p, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 1, k1);
    outline(p, m, m, w - 2 * m, h - 2 * m, k2);
    return image;
}

QImage SmartColorWell::rendered() const
{
    QImage image(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
    // The window colour goes down first, so the half-opaque picture blends into the background
    // when dimmed.
    image.fill(palette().color(QPalette::Window));
    QPainter p(&image);
    const QImage drawn = picture();
    if (!isDimmed()) {
        p.drawImage(0, 0, drawn);
        return image;
    }
    // A grey mask of 128 lets about half of the picture through.
    p.setOpacity(1.0 - 128.0 / 255.0);
    p.drawImage(0, 0, drawn);
    // When dimmed because it is disabled in an active window, the colour box is redrawn at full
    // opacity unless alsoDimColor is set; an inactive window dims all of it.
    if (isActiveWindow() && !m_alsoDim) {
        const QRect box(m_margin, m_margin, width() - 2 * m_margin, height() - 2 * m_margin);
        p.setOpacity(1.0);
        p.setClipRect(box);
        p.drawImage(0, 0, drawn);
    }
    return image;
}

void SmartColorWell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Event_Paint(p);
}

void SmartColorWell::Event_Paint(QPainter &g)
{
    g.drawImage(0, 0, rendered());
    emit paint(&g);
}

void SmartColorWell::mousePressEvent(QMouseEvent *event)
{
    // Other buttons are ignored so they pass on to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y(), event->modifiers());
}

bool SmartColorWell::Event_MouseDown(int x, int y, Qt::KeyboardModifiers keys)
{
    m_mouseDownX = x;
    m_mouseDownY = y;
    m_draggedColorBox = false;
    m_mouseDownAndWithin = true;
    draw();
    const bool dragKeys = keys & (Qt::ControlModifier | Qt::AltModifier);
    // A drag can start only from a press inside the colour box, and only with dragging enabled or
    // Ctrl or Alt held.
    m_mouseDownWithinColorBox = withinColorBox(x, y) && (m_enableDrag || dragKeys);
    emit mouseDown(x, y);
    return true;
}

void SmartColorWell::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    Event_MouseDrag(at.x(), at.y());
}

void SmartColorWell::Event_MouseDrag(int x, int y)
{
    const QPoint at(x, y);
    if (m_mouseDownWithinColorBox) {
        // The drag starts once the pointer moves more than 3 pixels along either axis: a press at
        // (10,10) followed by a move to (14,10) starts it.
        if (!m_draggedColorBox && (qAbs(m_mouseDownX - at.x()) > 3 || qAbs(m_mouseDownY - at.y()) > 3)) {
            m_mouseDownAndWithin = false;
            draw();
            // Set before the drag, so the release neither starts another drag nor opens the
            // picker.
            m_draggedColorBox = true;
            const QString text = getColorAsHexString();
            if (dragStarter()) {
                dragStarter()(this, text);
            } else {
                auto *drag = new QDrag(this);
                auto data = std::make_unique<QMimeData>();
                data->setText(text);
                drag->setMimeData(data.release()); // the drag owns its data
                QPixmap swatch(12, 12);
                swatch.fill(m_color);
                drag->setPixmap(swatch);
                drag->setHotSpot(QPoint(6, 6));
                drag->exec(Qt::CopyAction);
            }
        }
        return;
    }
    const bool inside = withinControl(at.x(), at.y());
    // Outside the colour-box drag, the pressed look follows whether the pointer is over the well,
    // repainting only when that changes.
    if (inside != m_mouseDownAndWithin) {
        m_mouseDownAndWithin = inside;
        draw();
    }
}

void SmartColorWell::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    Event_MouseUp(at.x(), at.y());
}

void SmartColorWell::Event_MouseUp(int x, int y)
{
    m_mouseDownAndWithin = false;
    draw();
    // Releasing outside the well cancels the click, as with a button.
    if (!m_draggedColorBox && withinControl(x, y))
        pickColor();
    emit mouseUp(x, y);
}

void SmartColorWell::dragEnterEvent(QDragEnterEvent *event)
{
    // Text dragged out of this well is refused back onto it.
    if (event->mimeData()->hasText() && event->source() != this)
        event->acceptProposedAction();
}

void SmartColorWell::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    Event_DropObject(event->mimeData());
    event->acceptProposedAction();
}

void SmartColorWell::Event_DropObject(const QMimeData *item)
{
    if (item && item->hasText())
        setColorFromHexString(item->text());
}

void SmartColorWell::changeEvent(QEvent *event)
{
    // isDimmed reads the enabled and active states, so a change to either repaints the well.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ActivationChange)
        draw();
    QWidget::changeEvent(event);
}

void SmartColorWell::setPicker(Picker replacement)
{
    picker() = std::move(replacement);
}

void SmartColorWell::setDragStarter(DragStarter replacement)
{
    dragStarter() = std::move(replacement);
}
