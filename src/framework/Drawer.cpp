#include "framework/Drawer.h"

#include <QEvent>

Drawer::Drawer(QWidget *parentWindow) : QWidget(parentWindow, Qt::Tool), m_parent(parentWindow)
{
    if (m_parent)
        m_parent->installEventFilter(this);
}

QPoint Drawer::placeFor(const QRect &parentFrame, const QSize &drawerFrame)
{
    return {parentFrame.right() + 1, parentFrame.top() + (parentFrame.height() - drawerFrame.height()) / 2};
}

void Drawer::reposition()
{
    if (!m_parent)
        return;
    // move() places the frame, so work in frame sizes throughout.
    move(placeFor(m_parent->frameGeometry(), frameGeometry().size()));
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
