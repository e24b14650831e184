#pragma once

#include <QPointer>
#include <QWidget>

// A drawer: a tool window with its own title that keeps itself against the right edge of its parent
// window, centred on it vertically, and follows the parent's moves and resizes. It is destroyed with its
// parent. Menu commands and the front window's title stay the parent's while a drawer is active.
class Drawer : public QWidget
{
    Q_OBJECT

public:
    explicit Drawer(QWidget *parentWindow);

    QWidget *parentWindow() const { return m_parent.data(); }
    // Where the drawer belongs for a parent frame: against the frame's right edge, or its left edge when
    // only that side has room on the screen area, centred on the frame vertically; kept inside the area.
    static QPoint placeFor(const QRect &parentFrame, const QSize &drawerFrame, const QRect &screenArea);
    // Moves the drawer to its place beside the parent.
    void reposition();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_parent;
};
