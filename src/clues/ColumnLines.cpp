/*
 * Draws a one-pixel grey vertical line at the right edge of every column but the last of a table
 * view, on a transparent child widget kept over the view's rows area. The viewport's resize, move
 * and show events and the header's section changes each repaint it; it takes no mouse events or
 * focus, so clicks reach the cells.
 */
#include "clues/ColumnLines.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

ColumnLines::ColumnLines(QTableView *list) : QWidget(list), m_list(list)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Watching the viewport lets follow() re-place the overlay whenever the rows area moves or
    // changes size.
    list->viewport()->installEventFilter(this);
    connect(list->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
    connect(list->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { update(); });
    follow();
}

void ColumnLines::follow()
{
    if (!m_list)
        return;
    setGeometry(m_list->viewport()->geometry());
    // Raised each time so the lines stay above the viewport, which is also a child of the list.
    raise();
    update();
}

bool ColumnLines::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: while the list is being destroyed it sends other events, and is no list any more.
    const bool placed =
        event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show;
    if (placed && m_list && watched == m_list->viewport())
        follow();
    return QWidget::eventFilter(watched, event);
}

void ColumnLines::paintEvent(QPaintEvent *)
{
    if (!m_list)
        return;
    QPainter painter(this);
    painter.setPen(QColor(192, 192, 192));
    const QHeaderView *header = m_list->horizontalHeader();
    for (int column = 0; column + 1 < header->count(); ++column) {
        // The section's last pixel in viewport coordinates, so lines scroll with their columns;
        // e.g. a column at 0 that is 100 wide gives x = 99.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        painter.drawLine(x, 0, x, height());
    }
}
