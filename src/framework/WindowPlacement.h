#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QWindow>

// Keeps every top-level window of the program on screen when it first shows, its frame included: a window
// that nothing placed opens centred over its parent window (the active window when it has none) inside
// that window's screen; a window placed by its code or by remembered bounds is brought onto a screen when
// it lies on none. A window that can be made smaller is made no larger than the screen's free area.
// Drawers place themselves. Installed once on the application; harmless to install again.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // A screen as placement sees it: its whole area and the part free of panels.
    struct ScreenArea
    {
        QRect full;
        QRect available;
    };

    static void install();

    // The screens of the desktop, the primary one first.
    static QList<ScreenArea> screens();
    // The free area of the screen that holds most of the rectangle (the primary one when none does).
    static QRect screenAreaFor(const QRect &rect, const QList<ScreenArea> &screens);
    // Bounds that lie wholly on one of the screens stay as they are; others move onto the screen that
    // holds most of them, inside its free area, keeping their size where it fits.
    static QRect onScreens(const QRect &bounds, const QList<ScreenArea> &screens);
    // A window of the size centred over the parent's frame, then moved inside the screen area.
    static QRect centredOver(const QRect &parentFrame, const QSize &size, const QRect &screenArea);
    // The rectangle moved (not resized, unless larger) so that it lies inside the area.
    static QRect inside(const QRect &rect, const QRect &area);

    // The window over which a new window opens: its parent's window, else the active window.
    static QWidget *placementParent(const QWidget *window);
    // What the desktop's frame adds around the window: the window's own frame once it has one, else that of
    // the window it opens over (the same desktop frames both), else nothing.
    static QMargins frameMargins(const QWidget *window);
    // Places the window as it would be on its first show.
    static void place(QWidget *window);
    // The window's size, made no larger than the area beside the frame as far as its minimum size allows.
    static QSize sizeWithin(const QWidget *window, const QMargins &frame, const QRect &area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowPlacement(QObject *parent);
    // Places a window again when it is first exposed, framed by the desktop; forgets windows that are gone.
    void placeAgainOnceFramed(QObject *exposed);

    struct Unframed
    {
        QPointer<QWindow> handle;
        QPointer<QWidget> window;
    };
    QList<Unframed> m_unframed;
};
