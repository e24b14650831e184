#pragma once

#include <QPointer>
#include <QWidget>

class QTableView;

// Solid vertical lines between the columns of a list, drawn over its rows area. ARListBox draws only
// horizontal lines; the clue lists want both.
class ColumnLines : public QWidget
{
    Q_OBJECT

public:
    // Lives as a child of the list, beside (not inside) its rows area, so that the list's own editing
    // never mistakes it for a cell editor.
    explicit ColumnLines(QTableView *list);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QPointer<QTableView> m_list;
};
