#include "framework/ScrolledForm.h"

#include "framework/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

ScrolledForm::ScrolledForm(QWidget *form, QWidget *parent)
    : QScrollArea(parent), m_room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)
{
    setFrameShape(QFrame::NoFrame);
    // The form's controls take the focus, and bring themselves into view.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(form);
    watchWindow();
    connect(qApp, &QApplication::focusChanged, this, &ScrolledForm::showFocused);
}

QSize ScrolledForm::fittedSize(const QSize &form, const QSize &room, int barWidth, int barHeight)
{
    // A scroll bar in one direction narrows the view in the other, which may then need its own.
    bool across = false;
    bool down = false;
    for (int pass = 0; pass < 3; ++pass) {
        const int width = qMin(form.width() + (down ? barWidth : 0), room.width());
        const int height = qMin(form.height() + (across ? barHeight : 0), room.height());
        across = width - (down ? barWidth : 0) < form.width();
        down = height - (across ? barHeight : 0) < form.height();
    }
    return QSize(qMin(form.width() + (down ? barWidth : 0), room.width()),
                 qMin(form.height() + (across ? barHeight : 0), room.height()));
}

QSize ScrolledForm::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    return fittedSize(widget()->size(), m_room, verticalScrollBar()->sizeHint().width(),
                      horizontalScrollBar()->sizeHint().height());
}

bool ScrolledForm::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        watchWindow();
    return QScrollArea::event(event);
}

void ScrolledForm::watchWindow()
{
    QWidget *top = window();
    if (top == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = top;
    m_watched->installEventFilter(this);
}

bool ScrolledForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::Resize)
        updateGeometry();
    // The desktop has framed the window as it mapped it.
    if (watched == m_watchedHandle && event->type() == QEvent::Expose)
        fitLater();
    if (watched != m_watched)
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Polish:
        // Before the window is first laid out and mapped, so that it opens at its fitted size.
        if (QWindow *handle = m_watched->windowHandle(); handle && handle != m_watchedHandle) {
            m_watchedHandle = handle;
            handle->installEventFilter(this);
        }
        fitToScreen();
        break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::LayoutRequest:
    case QEvent::ScreenChangeInternal:
        // The frame (which the window manager adds once the window is mapped), the menu bar and toolbar
        // or the screen may have changed.
        fitLater();
        break;
    case QEvent::Resize:
        keepFrameInside();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScrolledForm::fitLater()
{
    if (m_fitPending)
        return;
    m_fitPending = true;
    QMetaObject::invokeMethod(this, &ScrolledForm::fitToScreen, Qt::QueuedConnection);
}

void ScrolledForm::fitToScreen()
{
    m_fitPending = false;
    QWidget *top = window();
    const QScreen *screen = top->screen();
    if (!screen || !widget())
        return;
    const QMargins margins = WindowPlacement::frameMargins(top);
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    // Once the window shows, its layout gives what lies around the area; before, the size hints do.
    const QSize around = top->isVisible() ? top->size() - size() : top->sizeHint() - sizeHint();
    const QSize room =
        (screen->availableGeometry().size() - frame - around.expandedTo(QSize(0, 0))).expandedTo(QSize(0, 0));
    if (room == m_room)
        return;
    m_room = room;
    updateGeometry();
}

void ScrolledForm::keepFrameInside()
{
    QWidget *top = window();
    const QScreen *screen = top->screen();
    if (!screen || !top->isVisible() || !widget() || sizeHint() == widget()->size())
        return;
    const QRect free = screen->availableGeometry();
    const QRect frame = top->frameGeometry();
    if (!free.contains(frame))
        top->move(WindowPlacement::inside(frame, free).topLeft());
}

void ScrolledForm::showFocused(QWidget *before, QWidget *focused)
{
    // Only a move of the focus within the window: the window's activation gives the focus back where it
    // was, and a click gives it where the pointer is, already in view (scrolling then would move the
    // control from under the pointer).
    if (!focused || !before || before->window() != focused->window() || !widget() ||
        !widget()->isAncestorOf(focused) || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // The whole control where the view has the room for it, else its top left part; Qt's own scrolling
    // shows only a list's current row or a field's cursor.
    constexpr int margin = 10;
    const QRect place(focused->mapTo(widget(), QPoint(0, 0)), focused->size());
    ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + margin,
                  place.height() / 2 + margin);
}

bool ScrolledForm::focusNextPrevChild(bool next)
{
    // The focus change itself scrolls the control into view.
    return QWidget::focusNextPrevChild(next);
}
