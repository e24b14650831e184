/*
 * Runs the "Input a Word" dialog. The user types letters into a WordField that shows the selected
 * slot's cells, and the dialog turns them into a word, checks it, places it and may append it to
 * the dictionary. word_input_window gets the one kept window from a SingleWindow. It gives that
 * window a factory parented to the main window and an opening step that attaches remembered
 * bounds, closes other windows and shows it. insert_word_button is the default button, so Return
 * runs insert_word_button_Action. The checkbox and print_properties::add_word_to_dictionary are
 * kept equal in both directions.
 */
#include "word_fill/WordInputWindow.h"

#include "framework/FormControls.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/Prompts.h"
#include "framework/RememberedBounds.h"
#include "framework/SingleWindow.h"
#include "model/Globals.h"
#include "window_services/GridWindow.h"
#include "window_services/OpenWindows.h"
#include "word_fill/AddWordSwitch.h"
#include "word_fill/DictionaryAppend.h"
#include "word_fill/SearchPattern.h"
#include "word_fill/WordChecks.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Key under which RememberedBounds keeps this window's bounds; Event_Open and Event_Moved must use
// the same key so that stored moves are found again.
const QString wordInputBoundsKey = QStringLiteral("word_input_window");

SingleWindow<WordInputWindow> &wordInputWindow()
{
    // A function-local static, so there is one SingleWindow for the program, built on the first
    // call.
    static SingleWindow<WordInputWindow> window;
    return window;
}

} // namespace

WordInputWindow::WordInputWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Input a Word"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(459, 91);
    CreateControls();
    // Replaces the checked state set in CreateControls with the stored preference, so the box
    // shows the last choice made.
    CheckBox1_Open();
    // After the open step, so that setting the box there runs nothing.
    FormControls::bindAction(CheckBox1, this, [this] { CheckBox1_Action(); });
}

void WordInputWindow::CreateControls()
{
    // A screen reader reads the slot in it as shown: the blanks and the fixed letters in place.
    input_word_field = FormControls::create<WordField>(this, "input_word_field", QRect(100, 14, 339, 22));

    PushButton1 = FormControls::create<QPushButton>(this, "PushButton1", QRect(276, 51, 60, 20),
                                                    QStringLiteral("Cancel"));
    // Without this, Cancel would become the default button while it has focus, and Return would
    // cancel instead of inserting.
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &WordInputWindow::PushButton1_Action);

    insert_word_button = FormControls::create<QPushButton>(this, "insert_word_button", QRect(348, 51, 91, 20),
                                                           QStringLiteral("Insert Word"));
    insert_word_button->setDefault(true);
    connect(insert_word_button, &QPushButton::clicked, this, &WordInputWindow::insert_word_button_Action);

    StaticText1 = FormControls::create<QLabel>(this, "StaticText1", QRect(20, 14, 76, 20),
                                               QStringLiteral("Enter Word"));
    StaticText1->setBuddy(input_word_field);

    CheckBox1 = FormControls::create<QCheckBox>(this, "CheckBox1", QRect(72, 51, 192, 20),
                                                QStringLiteral("Add word to the dictionary"));
    CheckBox1->setChecked(true);

    helpButton1 = FormControls::create<HelpButton>(this, "helpButton1", QRect(20, 48, 23, 23));
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
    helpButton1->setAnchor(QStringLiteral("typeAWordAnchor"));

    // Tab runs from the field to Cancel, Insert Word and then the checkbox; the help button is not
    // placed in this chain.
    setTabOrder(input_word_field, PushButton1);
    setTabOrder(PushButton1, insert_word_button);
    setTabOrder(insert_word_button, CheckBox1);
}

void WordInputWindow::CheckBox1_Open()
{
    CheckBox1->setChecked(print_properties::add_word_to_dictionary);
}

void WordInputWindow::CheckBox1_Action()
{
    // The setting is global, so it outlives the window and is read back by CheckBox1_Open at the
    // next construction.
    print_properties::add_word_to_dictionary = CheckBox1->isChecked();
}

void WordInputWindow::Event_Open()
{
    // Moves are stored by Event_Moved.
    RememberedBounds::attach(this, wordInputBoundsKey, RememberedBounds::Tracking::ResizesOnly);
    OpenWindows::closeOthers(this);
}

void WordInputWindow::moveEvent(QMoveEvent *event)
{
    // The base handling runs first, then the new position is stored.
    QDialog::moveEvent(event);
    Event_Moved();
}

void WordInputWindow::Event_Moved()
{
    RememberedBounds::storeBounds(this, wordInputBoundsKey);
}

void WordInputWindow::closeEvent(QCloseEvent *event)
{
    // Not the dialog's own handler, which would reject, and rejecting closes.
    event->accept();
}

void WordInputWindow::reject()
{
    // Escape and the close box close the window as "Cancel" does, which releases it.
    close();
}

QString WordInputWindow::lengthMessage()
{
    return QStringLiteral("The word in the edit field is not long enough");
}

QString WordInputWindow::notOneWordMessage()
{
    return QStringLiteral(
        "The letters typed do not give one word for this slot: type the whole word, or only "
        "the letters of its empty cells.");
}

void WordInputWindow::fill_word_field()
{
    // The cells come from the current search pattern, one character per cell with "." for an empty
    // one; focus lets typing start at once.
    input_word_field->setCells(SearchPattern::cells(Globals::search_pattern));
    input_word_field->setFocus();
}

void WordInputWindow::insert_word_button_Action()
{
    const WordReading::Result reading = input_word_field->reading();
    // Only a single word goes on. For cells "c.t", no letters give TooFew and the length message,
    // and "a" gives the word "cat". Letters that read as no word or as several give the other
    // message, and the window stays open for editing.
    if (reading.outcome != WordReading::Outcome::Word) {
        Prompts::current().message(
            this, reading.outcome == WordReading::Outcome::TooFew ? lengthMessage() : notOneWordMessage());
        return;
    }
    const QString &text = reading.word;
    if (!WordChecks::acceptable(this, text))
        return;
    // The word is handed over through the global before placing. If either check fails, the window
    // stays open with the text as typed.
    Globals::word_to_be_inserted = text;
    if (!WordChecks::place(this))
        return;
    if (print_properties::add_word_to_dictionary) {
        // The word is shown in the grid before the dictionary file is rewritten, not after.
        GridWindows::get()->gridCanvas()->repaint();
        add_to_dictionary();
    }
    // Reached only after placing succeeded.
    close();
}

WordInputWindow *word_input_window()
{
    return wordInputWindow().get([] { return new WordInputWindow(OpenWindows::mainWindow()); },
                                 [](WordInputWindow *window) {
                                     window->Event_Open();
                                     window->show();
                                 });
}

void WordInputWindow::PushButton1_Action()
{
    close();
}

void WordInputWindow::add_to_dictionary()
{
    // It shows its own message when the word cannot be added; the word stays placed either way.
    (void)DictionaryAppend::add_to_dictionary(this);
}
