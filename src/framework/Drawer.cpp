#include "framework/Drawer.h"

#include "framework/WindowPlacement.h"

#include <QEvent>

Drawer::Drawer(QWidget *parentWindow) : QWidget(parentWindow, Qt::Tool), m_parent(parentWindow)
{
    if (m_parent)
        m_parent->installEventFilter(this);
}

namespace {

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

} // namespace

QPoint Drawer::placeFor(const QRect &parentFrame, const QSize &drawerFrame, const QRect &screenArea,
                        const QRect &keepClear)
{
    QRect placed(QPoint(parentFrame.right() + 1,
                        parentFrame.top() + (parentFrame.height() - drawerFrame.height()) / 2),
                 drawerFrame);
    if (screenArea.isEmpty())
        return placed.topLeft();
    const int roomRight = screenArea.right() - parentFrame.right();
    const int roomLeft = parentFrame.left() - screenArea.left();
    if (roomRight >= drawerFrame.width())
        return WindowPlacement::inside(placed, screenArea).topLeft();
    if (roomLeft >= drawerFrame.width()) {
        placed.moveRight(parentFrame.left() - 1);
        return WindowPlacement::inside(placed, screenArea).topLeft();
    }
    // Neither side has room: against a side of the screen, level with the parent or in a corner,
    // wherever least of what the user works on is hidden.
    const QRect clear = keepClear.isEmpty() ? parentFrame : keepClear;
    const int right = screenArea.right() + 1 - drawerFrame.width();
    const QList<int> lefts =
        roomRight >= roomLeft ? QList<int>{right, screenArea.left()} : QList<int>{screenArea.left(), right};
    const QList<int> tops{placed.top(), screenArea.top(), screenArea.bottom() + 1 - drawerFrame.height()};
    QRect best;
    qint64 bestCovered = -1;
    for (const int left : lefts)
        for (const int top : tops) {
            const QRect candidate =
                WindowPlacement::inside(QRect(QPoint(left, top), drawerFrame), screenArea);
            const qint64 covered = overlap(candidate, clear);
            if (bestCovered < 0 || covered < bestCovered) {
                best = candidate;
                bestCovered = covered;
            }
        }
    return best.topLeft();
}

void Drawer::reposition()
{
    if (!m_parent)
        return;
    // move() places the frame, so work in frame sizes throughout. Before the window manager has framed
    // the drawer its frame is taken to be as thick as the parent's, so that its title bar stays on screen.
    const QRect parentFrame = m_parent->frameGeometry();
    QSize frame = frameGeometry().size();
    if (frame == size())
        frame += parentFrame.size() - m_parent->size();
    const QRect keepClear =
        m_keepClear ? QRect(m_keepClear->mapToGlobal(QPoint(0, 0)), m_keepClear->size()) : QRect();
    move(placeFor(parentFrame, frame, WindowPlacement::screenAreaFor(parentFrame, WindowPlacement::screens()),
                  keepClear));
}

bool Drawer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_parent) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (isVisible())
                reposition();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Drawer::showEvent(QShowEvent *event)
{
    reposition();
    QWidget::showEvent(event);
}

void Drawer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        reposition();
}
