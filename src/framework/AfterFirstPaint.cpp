#include "framework/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

AfterFirstPaint::AfterFirstPaint(QWidget *widget, std::function<void()> step)
    : QObject(widget), m_step(std::move(step))
{
    widget->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // The paint itself runs once this filter returns; the step comes after it.
        QTimer::singleShot(0, parent(), std::move(m_step));
        deleteLater();
    }
    return false;
}
