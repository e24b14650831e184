#include "framework/Drawer.h"

#include "framework/WindowPlacement.h"

#include <QEvent>

Drawer::Drawer(QWidget *parentWindow) : QWidget(parentWindow, Qt::Tool), m_parent(parentWindow)
{
    if (m_parent)
        m_parent->installEventFilter(this);
}

QPoint Drawer::placeFor(const QRect &parentFrame, const QSize &drawerFrame, const QRect &screenArea)
{
    QRect placed(QPoint(parentFrame.right() + 1,
                        parentFrame.top() + (parentFrame.height() - drawerFrame.height()) / 2),
                 drawerFrame);
    if (screenArea.isEmpty())
        return placed.topLeft();
    const int roomRight = screenArea.right() - parentFrame.right();
    const int roomLeft = parentFrame.left() - screenArea.left();
    if (roomRight < drawerFrame.width() && roomLeft > roomRight)
        placed.moveRight(parentFrame.left() - 1);
    return WindowPlacement::inside(placed, screenArea).topLeft();
}

void Drawer::reposition()
{
    if (!m_parent)
        return;
    // move() places the frame, so work in frame sizes throughout.
    const QRect parentFrame = m_parent->frameGeometry();
    move(placeFor(parentFrame, frameGeometry().size(),
                  WindowPlacement::screenAreaFor(parentFrame, WindowPlacement::screens())));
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
