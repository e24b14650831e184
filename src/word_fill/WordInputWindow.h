#pragma once

#include "framework/HelpButton.h"
#include "word_fill/WordField.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// "Input a Word": a word typed for the selected slot through a field that shows the slot's fixed letters;
// it is placed and, while the box is checked, added to the dictionary in use.
class WordInputWindow : public QDialog
{
    Q_OBJECT
public:
    explicit WordInputWindow(QWidget *parent = nullptr);

    WordField *input_word_field = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *insert_word_button = nullptr;
    QLabel *StaticText1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    HelpButton *helpButton1 = nullptr;
    // The help button's press and release, as the form names them; the button does the work.
    bool helpButton1_MouseDown() { return helpButton1->MouseDown(); }
    void helpButton1_MouseUp(int x, int y) { helpButton1->MouseUp(x, y); }
    // "Cancel" / "Close": closes the window.
    void PushButton1_Action();
    // Adds the typed word to the dictionary in use, through the shared dictionary append.
    void add_to_dictionary();

    // Prepares the field for the selected slot: fixed letters where the slot has them.
    void fill_word_field();
    // Return's messages: too few letters for the slot, and letters that give no word for it or more than
    // one.
    static QString lengthMessage();
    static QString notOneWordMessage();

    void insert_word_button_Action();
    void CheckBox1_Action();

    // Stores the window's bounds each time it moves.
    void Event_Moved();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void moveEvent(QMoveEvent *event) override;

private:
    friend WordInputWindow *word_input_window();

    void CreateControls();
    void CheckBox1_Open();
    void Event_Open();
};

// The "Input a Word" window: the open one, or a new one, opened.
WordInputWindow *word_input_window();
