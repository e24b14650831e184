#pragma once

#include "framework/HelpButton.h"

#include <QStringList>
#include <QTest>

// The help anchors opened by a press and a release of the mouse button on a help button, at points
// relative to it; the button is no longer shown pressed afterwards (an empty list and "pressed" when
// it still is).
inline QStringList helpOpenedBy(HelpButton *button, QPoint press, QPoint release,
                                Qt::MouseButton mouse = Qt::LeftButton)
{
    QStringList opened;
    HelpButton::setRunner([&opened](const QString &anchor) { opened << anchor; });
    QTest::mousePress(button, mouse, {}, press);
    QTest::mouseRelease(button, mouse, {}, release);
    HelpButton::setRunner({});
    if (button->isPressed())
        return {QStringLiteral("pressed")};
    return opened;
}

// The same through the window's own handlers, called as the events call them: the anchors opened by a
// press and a release at that point ("not pressed" when the press did not show).
template <typename Window> QStringList helpOpenedByHandlers(Window *window, QPoint release)
{
    QStringList opened;
    HelpButton::setRunner([&opened](const QString &anchor) { opened << anchor; });
    const bool tracking = window->helpButton1_MouseDown();
    const bool shownPressed = window->helpButton1->isPressed();
    window->helpButton1_MouseUp(release.x(), release.y());
    HelpButton::setRunner({});
    if (!tracking || !shownPressed)
        return {QStringLiteral("not pressed")};
    if (window->helpButton1->isPressed())
        return {QStringLiteral("pressed")};
    return opened;
}

// The rows of a help button table: where the press and release land, and whether the page opens.
inline void helpClickRows()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opens");
    QTest::newRow("click") << QPoint(5, 5) << QPoint(5, 5) << int(Qt::LeftButton) << true;
    QTest::newRow("released on the far corner")
        << QPoint(5, 5) << QPoint(23, 23) << int(Qt::LeftButton) << true;
    QTest::newRow("released outside") << QPoint(5, 5) << QPoint(24, 5) << int(Qt::LeftButton) << false;
    QTest::newRow("right button") << QPoint(5, 5) << QPoint(5, 5) << int(Qt::RightButton) << false;
}
