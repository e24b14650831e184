#pragma once

#include <QComboBox>

// A pop-up menu of the forms. What an assistive tool (a screen reader) reads of it: its name is its
// accessible name, or else the text of the label whose buddy it is, never the chosen row, so that each
// pop-up says what it chooses and two that show the same row stay apart; its value is the chosen row,
// or, while no row is chosen, what the box shows in its place (the font in force of a font pop-up).
class FormPopup : public QComboBox
{
    Q_OBJECT

public:
    explicit FormPopup(QWidget *parent = nullptr);

    // What the box shows: the chosen row, or its placeholder while none is chosen.
    QString shownValue() const;
};
