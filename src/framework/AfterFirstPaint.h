#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Runs a step once a widget has painted for the first time, from the event loop, so that what the widget
// shows is on screen before the step takes its time. The step is dropped with the widget.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *widget, std::function<void()> step);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_step;
};
