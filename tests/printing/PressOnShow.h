#pragma once

#include "printing/PrintWindow.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

// Presses a button of "Printing Details" as soon as the window shows, for tests that run the print
// command, which waits in the window until it closes.
class PressOnShow : public QObject
{
public:
    PressOnShow(QObject *parent, const char *button) : QObject(parent), m_button(button)
    {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *window = qobject_cast<PrintWindow *>(watched))
                if (auto *button = window->findChild<QPushButton *>(QLatin1String(m_button)))
                    QTimer::singleShot(0, button, &QPushButton::click);
        return false;
    }

private:
    const char *m_button;
};
