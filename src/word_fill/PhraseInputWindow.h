#pragma once

#include "framework/HelpButton.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Input a Phrase": an answer of several words typed with spaces for the selected slot; its letters are
// placed run together and the phrase is recorded with its enumeration.
class PhraseInputWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PhraseInputWindow(QWidget *parent = nullptr);

    QLineEdit *input_word_field = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *insert_word_button = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText3 = nullptr;
    HelpButton *helpButton1 = nullptr;
    // The help button's press and release, as the form names them; the button does the work.
    bool helpButton1_MouseDown() { return helpButton1->MouseDown(); }
    void helpButton1_MouseUp(int x, int y) { helpButton1->MouseUp(x, y); }
    // "Cancel" / "Close": closes the window.
    void PushButton1_Action();

    // The selected slot's cells: the letter of a filled cell, "?" for an empty one.
    QString shadow_mask;

    // Prepares the window for the selected slot.
    void fill_word_field();

    static QString noSpacesMessage();
    static QString lengthMessage();
    static QString lettersMessage();

    void insert_word_button_Action();

    // Stores the window's bounds each time it moves.
    void Event_Moved();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void moveEvent(QMoveEvent *event) override;

private:
    friend PhraseInputWindow *phrase_input_window();

    void CreateControls();
    void Event_Open();
    void refuse(const QString &message);
};

// The "Input a Phrase" window: the open one, or a new one, opened.
PhraseInputWindow *phrase_input_window();
