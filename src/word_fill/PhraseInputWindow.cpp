#include "word_fill/PhraseInputWindow.h"

#include "framework/HelpButton.h"
#include "framework/Prompts.h"
#include "model/Globals.h"
#include "shell/PrefPrompts.h"
#include "storage/XMLPreferences.h"
#include "word_fill/OpenWindows.h"
#include "word_fill/PhraseText.h"
#include "word_fill/SearchPattern.h"
#include "word_fill/SlotSelection.h"
#include "word_fill/WordChecks.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

const QString boundsKey = QStringLiteral("phrase_input_window");

QPointer<PhraseInputWindow> &instance()
{
    static QPointer<PhraseInputWindow> window;
    return window;
}

} // namespace

PhraseInputWindow::PhraseInputWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Input a Phrase"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(419, 129);
    CreateControls();
}

void PhraseInputWindow::CreateControls()
{
    input_word_field = new QLineEdit(this);
    input_word_field->setObjectName(QStringLiteral("input_word_field"));
    input_word_field->setGeometry(108, 56, 291, 22);

    PushButton1 = new QPushButton(QStringLiteral("Close"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(214, 89, 60, 20);
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &QWidget::close);

    insert_word_button = new QPushButton(QStringLiteral("Insert Phrase"), this);
    insert_word_button->setObjectName(QStringLiteral("insert_word_button"));
    insert_word_button->setGeometry(286, 89, 113, 20);
    insert_word_button->setDefault(true);
    connect(insert_word_button, &QPushButton::clicked, this, &PhraseInputWindow::insert_word_button_Action);

    StaticText1 = new QLabel(QStringLiteral("Enter Phrase"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(20, 56, 87, 20);

    StaticText3 =
        new QLabel(QStringLiteral("This dialog box is designed to allow the input of phrases. Phrases are "
                                  "identified by spaces. If the text contains no spaces it will be "
                                  "rejected."),
                   this);
    StaticText3->setObjectName(QStringLiteral("StaticText3"));
    StaticText3->setGeometry(20, 14, 379, 30);
    StaticText3->setWordWrap(true);

    helpButton1 = new HelpButton(this);
    helpButton1->setObjectName(QStringLiteral("helpButton1"));
    helpButton1->move(20, 86);
    helpButton1->setAnchor(QStringLiteral("typeAPhraseAnchor"));

    setTabOrder(input_word_field, PushButton1);
    setTabOrder(PushButton1, insert_word_button);
}

void PhraseInputWindow::Event_Open()
{
    PrefPrompts::show(XMLPreferences::GetPrefWindow(boundsKey, this));
    OpenWindows::closeOthers(this);
}

void PhraseInputWindow::Event_Moved()
{
    PrefPrompts::show(XMLPreferences::SetPrefWindow(boundsKey, this));
}

void PhraseInputWindow::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    if (m_opened && !m_closed)
        Event_Moved();
}

void PhraseInputWindow::closeEvent(QCloseEvent *event)
{
    // Not the dialog's own handler, which would reject, and rejecting closes.
    event->accept();
    m_closed = true;
}

void PhraseInputWindow::reject()
{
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
    PhraseText::record(phrase);
    Globals::word_to_be_inserted = phrase.letters;
    if (!WordChecks::place(this))
        return;
    close();
}

PhraseInputWindow *phrase_input_window()
{
    if (PhraseInputWindow *open = instance(); open && !open->isClosed())
        return open;
    auto *window = new PhraseInputWindow(OpenWindows::mainWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    instance() = window;
    window->Event_Open();
    window->show();
    window->m_opened = true;
    return window;
}
