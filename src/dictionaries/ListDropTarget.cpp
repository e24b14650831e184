/*
 * Filters the drag events of a list's viewport. Enter and move are accepted or ignored by the
 * test, and leave is swallowed. An accepted drop copies its addresses and text into a new
 * QMimeData, which a queued call then hands to the handler.
 */
#include "dictionaries/ListDropTarget.h"

#include <QAbstractItemView>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <memory>

ListDropTarget::ListDropTarget(QAbstractItemView *list, Test accepts, Handler dropped)
    : QObject(list), m_accepts(std::move(accepts)), m_dropped(std::move(dropped))
{
    list->setAcceptDrops(true);
    list->viewport()->setAcceptDrops(true);
    list->viewport()->installEventFilter(this);
}

bool ListDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->mimeData() && m_accepts(*drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps these events from the list, so its own row dragging never sees
        // them.
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The test runs again at the drop itself: what was accepted while moving is not taken on
        // trust.
        if (!drop->mimeData() || !m_accepts(*drop->mimeData())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Handled once the drop has ended: the handler shows modal messages, which must not hold up
        // the program the drag came from.
        auto data = std::make_shared<QMimeData>();
        if (drop->mimeData()->hasUrls())
            data->setUrls(drop->mimeData()->urls());
        if (drop->mimeData()->hasText())
            data->setText(drop->mimeData()->text());
        // With this object as the context, the queued call does not run if the target, a child of
        // the list, is deleted first.
        QMetaObject::invokeMethod(
            this, [this, data] { m_dropped(*data); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
