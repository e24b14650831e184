#pragma once

#include <QObject>

class QWidget;

// Watches one window for the close that ends it: a close the window refuses leaves it open.
class WindowCloseWatch : public QObject
{
    Q_OBJECT

public:
    // Owned by the window.
    explicit WindowCloseWatch(QWidget *window);

    bool closed() const { return m_closed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_closed = false;
};
