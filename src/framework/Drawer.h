#pragma once

#include <QPointer>
#include <QWidget>

// A drawer: a tool window with its own title that keeps itself against the right edge of its parent
// window (the left edge when only that side has room), centred on it vertically, and follows the
// parent's moves and resizes. It is destroyed with its parent. Menu commands and the front window's
// title stay the parent's while a drawer is active.
class Drawer : public QWidget
{
    Q_OBJECT

public:
    explicit Drawer(QWidget *parentWindow);

    QWidget *parentWindow() const { return m_parent.data(); }
    // The part of the parent the drawer leaves uncovered as far as it can when neither side of the
    // parent has room for it (the whole parent when none is given): a control of the parent window.
    void setKeepClear(QWidget *control) { m_keepClear = control; }

    // Where the drawer's frame belongs for a parent frame, in the screen's free area: against the
    // frame's right edge, or its left edge when only that side has room, centred on the frame
    // vertically and moved inside the area. When neither side has room it goes, wholly inside the area,
    // to the corner or side that covers least of `keepClear` (the parent frame when empty), the side
    // with more room first on a tie. A drawer taller than the area keeps its top (its title bar) inside.
    static QPoint placeFor(const QRect &parentFrame, const QSize &drawerFrame, const QRect &screenArea,
                           const QRect &keepClear = QRect());
    // Moves the drawer to its place beside the parent.
    void reposition();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_parent;
    QPointer<QWidget> m_keepClear;
};
