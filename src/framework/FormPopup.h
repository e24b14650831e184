#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>

// A pop-up menu of the forms. What an assistive tool (a screen reader) reads of it: its name is its
// accessible name, or else the text of the label whose buddy it is, never the chosen row, so that each
// pop-up says what it chooses and two that show the same row stay apart. What the box shows, whole, is
// its value and the first line of its description (Qt's Linux bridge passes the description on, not
// the value), and the chosen row is the selected row of its list of rows; a tool is told when either
// changes, also when the row changes while the box's signals are blocked. A tool's actions on the rows,
// and its requests to select one, do nothing.
class FormPopup : public QComboBox
{
    Q_OBJECT

public:
    explicit FormPopup(QWidget *parent = nullptr);

    // What the box shows, whole: the chosen row, or its placeholder while none is chosen.
    QString shownValue() const;
    // While no row is chosen the box shows `drawn`, which stands for `whole`: the same text, or the
    // text shortened to fit the box.
    void setPlaceholder(const QString &whole, const QString &drawn);

    void hidePopup() override;

    // Selects the chosen row in the list of rows, and no row while none is chosen.
    void selectChosenRow();

private:
    // The list of rows, which goes with the box's pop-up window: a pop-up window deleted before the box
    // (closing it calls hidePopup()) leaves no list to select in.
    QPointer<QAbstractItemView> m_rows;
    QString m_drawnPlaceholder;
    QString m_wholePlaceholder;
};
