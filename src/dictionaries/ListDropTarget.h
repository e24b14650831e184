#pragma once

#include <QObject>
#include <functional>

class QAbstractItemView;
class QMimeData;

// Takes drops on a list in place of the list's own row dragging: a drag is accepted when the test
// says so, and a drop goes to the handler at the next turn of the event loop, once the drop has ended.
class ListDropTarget : public QObject
{
    Q_OBJECT
public:
    using Test = std::function<bool(const QMimeData &data)>;
    using Handler = std::function<void(const QMimeData &data)>;

    ListDropTarget(QAbstractItemView *list, Test accepts, Handler dropped);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Test m_accepts;
    Handler m_dropped;
};
