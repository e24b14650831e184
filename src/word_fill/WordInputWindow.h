#pragma once

#include <QDialog>

class HelpButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Input a Word": a word typed for the selected slot through a field whose mask holds the slot's
// letters; it is placed and, while the box is checked, added to the dictionary in use.
class WordInputWindow : public QDialog
{
    Q_OBJECT
public:
    explicit WordInputWindow(QWidget *parent = nullptr);

    QLineEdit *input_word_field = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *insert_word_button = nullptr;
    QLabel *StaticText1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    HelpButton *helpButton1 = nullptr;

    // Prepares the field for the selected slot: fixed letters where the slot has them.
    void fill_word_field();
    // The field's input mask for a slot's cells: one letter to type for each empty cell, the others
    // fixed in place.
    static QString maskFor(const QString &cells);
    static QString lengthMessage();

    void insert_word_button_Action();
    void CheckBox1_Action();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    friend WordInputWindow *word_input_window();

    void CreateControls();
    void CheckBox1_Open();
    void Event_Open();
};

// The "Input a Word" window: the open one, or a new one, opened.
WordInputWindow *word_input_window();
