/*
 * A single-instance dialog for typing a multi-word answer into the selected slot. fill_word_field
 * builds shadow_mask from the slot's cells. Insert Phrase collapses and splits the text, then
 * checks in order that it has spaces, passes WordChecks, matches the slot's length and filled
 * cells, and that the slot still stands. Only then does it record the phrase and place its
 * letters. The window's position is stored on every move.
 */
#include "word_fill/PhraseInputWindow.h"

#include "framework/FormControls.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/Prompts.h"
#include "framework/RememberedBounds.h"
#include "framework/ScrolledLabel.h"
#include "framework/SingleWindow.h"
#include "model/Globals.h"
#include "window_services/OpenWindows.h"
#include "word_fill/PhraseText.h"
#include "word_fill/SearchPattern.h"
#include "word_fill/SlotSelection.h"
#include "word_fill/WordChecks.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString phraseBoundsKey = QStringLiteral("phrase_input_window");

SingleWindow<PhraseInputWindow> &phraseInputWindow()
{
    // The window's one holder is a function-local static, kept for the program's lifetime.
    static SingleWindow<PhraseInputWindow> window;
    return window;
}

} // namespace

PhraseInputWindow::PhraseInputWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Input a Phrase"));
    // The custom hint keeps only the title and the close button: no minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // This is a starting size; CreateControls sets the height again to fit the explanation.
    setFixedSize(419, 129);
    CreateControls();
}

void PhraseInputWindow::CreateControls()
{
    input_word_field = FormControls::create<QLineEdit>(this, "input_word_field", QRect(108, 56, 291, 22));

    PushButton1 = FormControls::create<QPushButton>(this, "PushButton1", QRect(214, 89, 60, 20),
                                                    QStringLiteral("Close"));
    // Close is not an auto-default button, so Return triggers Insert Phrase, the default button.
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &PhraseInputWindow::PushButton1_Action);

    insert_word_button = FormControls::create<QPushButton>(
        this, "insert_word_button", QRect(286, 89, 113, 20), QStringLiteral("Insert Phrase"));
    insert_word_button->setDefault(true);
    connect(insert_word_button, &QPushButton::clicked, this, &PhraseInputWindow::insert_word_button_Action);

    StaticText1 = FormControls::create<QLabel>(this, "StaticText1", QRect(20, 56, 87, 20),
                                               QStringLiteral("Enter Phrase"));
    StaticText1->setBuddy(input_word_field);

    StaticText3 = ScrolledLabel::create(
        this, this, "StaticText3Area", "StaticText3", QRect(20, 14, 379, 30),
        QStringLiteral("This dialog box is designed to allow the input of phrases. Phrases are identified by "
                       "spaces. If the text contains no spaces it will be rejected."));

    helpButton1 = FormControls::create<HelpButton>(this, "helpButton1", QRect(20, 86, 23, 23));
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
    helpButton1->setAnchor(QStringLiteral("typeAPhraseAnchor"));

    // The explanation is read whole: it grows, and the window and what stands below it with it.
    setFixedSize(width(), height() + ScrolledLabel::growToShow(StaticText3, {StaticText3->text()}));

    setTabOrder(input_word_field, PushButton1);
    setTabOrder(PushButton1, insert_word_button);
}

void PhraseInputWindow::Event_Open()
{
    // Moves are stored by Event_Moved.
    RememberedBounds::attach(this, phraseBoundsKey, RememberedBounds::Tracking::ResizesOnly);
    OpenWindows::closeOthers(this);
}

void PhraseInputWindow::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // Each move is stored at once, because the bounds are attached with resizes-only tracking.
    Event_Moved();
}

void PhraseInputWindow::Event_Moved()
{
    RememberedBounds::storeBounds(this, phraseBoundsKey);
}

void PhraseInputWindow::closeEvent(QCloseEvent *event)
{
    // Not the dialog's own handler, which would reject, and rejecting closes.
    event->accept();
}

void PhraseInputWindow::reject()
{
    // Escape and other rejects lead here; close() then passes through closeEvent, which accepts.
    close();
}

QString PhraseInputWindow::noSpacesMessage()
{
    return QStringLiteral("The text in the edit field is not a phrase as it does not contain any spaces");
}

QString PhraseInputWindow::lengthMessage()
{
    return QStringLiteral("The phrase in the word field is not the correct length");
}

QString PhraseInputWindow::lettersMessage()
{
    return QStringLiteral("That letters in that word do not match the letters already in the crossword");
}

void PhraseInputWindow::fill_word_field()
{
    const QString cells = SearchPattern::cells(Globals::search_pattern);
    // Dropping any input mask lets the field take free text with spaces. shadow_mask then maps
    // each empty "." cell to "?", so cells "c.t" give "c?t".
    input_word_field->setInputMask(QString());
    input_word_field->clear();
    shadow_mask.clear();
    for (const QChar c : cells)
        shadow_mask += c == QLatin1Char('.') ? QLatin1Char('?') : c;
    input_word_field->setFocus();
}

void PhraseInputWindow::refuse(const QString &message)
{
    Prompts::current().beep();
    Prompts::current().message(this, message);
}

void PhraseInputWindow::insert_word_button_Action()
{
    const QString t = PhraseText::collapse(input_word_field->text());
    // Collapsed text shorter than two characters is ignored without a message.
    if (t.size() < 2)
        return;
    const PhraseText::Phrase phrase = PhraseText::parse(t);
    if (phrase.spaces == 0) {
        refuse(noSpacesMessage());
        return;
    }
    if (const QString refusal = WordChecks::refusal(phrase.full); !refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    // Length is checked on the letters without spaces: "ice cream" gives 8 letters for an 8-cell
    // slot.
    if (phrase.letters.size() != shadow_mask.size()) {
        refuse(lengthMessage());
        return;
    }
    if (!PhraseText::lettersFit(phrase.letters, shadow_mask)) {
        refuse(lettersMessage());
        return;
    }
    // Nothing is recorded for a slot that no longer stands.
    if (!wordFill::selection_is_current(int(phrase.letters.size()))) {
        refuse(WordChecks::staleSlotMessage());
        return;
    }
    // The phrase is recorded before placing, so its entry stays even when placing fails.
    PhraseText::record(phrase);
    Globals::word_to_be_inserted = phrase.letters;
    // A failed placement leaves the window open for another try.
    if (!WordChecks::place(this))
        return;
    close();
}

PhraseInputWindow *phrase_input_window()
{
    // The callbacks build the window with the main window as parent, and open and show it.
    return phraseInputWindow().get([] { return new PhraseInputWindow(OpenWindows::mainWindow()); },
                                   [](PhraseInputWindow *window) {
                                       window->Event_Open();
                                       window->show();
                                   });
}

void PhraseInputWindow::PushButton1_Action()
{
    close();
}
