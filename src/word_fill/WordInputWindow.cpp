#include "word_fill/WordInputWindow.h"

#include "framework/HelpButton.h"
#include "framework/Prompts.h"
#include "model/Globals.h"
#include "shell/PrefPrompts.h"
#include "storage/XMLPreferences.h"
#include "word_fill/AddWordSwitch.h"
#include "word_fill/DictionaryAppend.h"
#include "word_fill/OpenWindows.h"
#include "word_fill/SearchPattern.h"
#include "word_fill/WordChecks.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

const QString boundsKey = QStringLiteral("word_input_window");

QPointer<WordInputWindow> &instance()
{
    static QPointer<WordInputWindow> window;
    return window;
}

} // namespace

WordInputWindow::WordInputWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Input a Word"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(459, 91);
    CreateControls();
    CheckBox1_Open();
}

void WordInputWindow::CreateControls()
{
    input_word_field = new QLineEdit(this);
    input_word_field->setObjectName(QStringLiteral("input_word_field"));
    input_word_field->setGeometry(100, 14, 339, 22);

    PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(276, 51, 60, 20);
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &QWidget::close);

    insert_word_button = new QPushButton(QStringLiteral("Insert Word"), this);
    insert_word_button->setObjectName(QStringLiteral("insert_word_button"));
    insert_word_button->setGeometry(348, 51, 91, 20);
    insert_word_button->setDefault(true);
    connect(insert_word_button, &QPushButton::clicked, this, &WordInputWindow::insert_word_button_Action);

    StaticText1 = new QLabel(QStringLiteral("Enter Word"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(20, 14, 76, 20);

    CheckBox1 = new QCheckBox(QStringLiteral("Add word to the dictionary"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(72, 51, 192, 20);
    CheckBox1->setChecked(true);
    connect(CheckBox1, &QCheckBox::clicked, this, &WordInputWindow::CheckBox1_Action);

    helpButton1 = new HelpButton(this);
    helpButton1->setObjectName(QStringLiteral("helpButton1"));
    helpButton1->move(20, 48);
    helpButton1->setAnchor(QStringLiteral("typeAWordAnchor"));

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
    print_properties::add_word_to_dictionary = CheckBox1->isChecked();
}

void WordInputWindow::Event_Open()
{
    PrefPrompts::show(XMLPreferences::GetPrefWindow(boundsKey, this));
    OpenWindows::closeOthers(this);
}

void WordInputWindow::Event_Moved()
{
    PrefPrompts::show(XMLPreferences::SetPrefWindow(boundsKey, this));
}

void WordInputWindow::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    if (m_opened && !m_closed)
        Event_Moved();
}

void WordInputWindow::closeEvent(QCloseEvent *event)
{
    // Not the dialog's own handler, which would reject, and rejecting closes.
    event->accept();
    m_closed = true;
}

void WordInputWindow::reject()
{
    // Escape and the close box close the window as "Cancel" does, which releases it.
    close();
}

QString WordInputWindow::maskFor(const QString &cells)
{
    QString mask;
    for (const QChar c : cells) {
        if (c == QLatin1Char('.'))
            mask += QLatin1Char('A');
        else
            mask += QLatin1Char('\\') + QString(c);
    }
    // Empty places show as "_".
    return mask + QStringLiteral(";_");
}

QString WordInputWindow::lengthMessage()
{
    return QStringLiteral("The word in the edit field is not long enough");
}

void WordInputWindow::fill_word_field()
{
    input_word_field->setInputMask(QString());
    input_word_field->clear();
    input_word_field->setInputMask(maskFor(SearchPattern::cells(Globals::search_pattern)));
    input_word_field->setFocus();
    input_word_field->setCursorPosition(0);
}

void WordInputWindow::insert_word_button_Action()
{
    const QString text = input_word_field->text();
    if (text.size() != SearchPattern::slotLength(Globals::search_pattern)) {
        Prompts::current().message(this, lengthMessage());
        return;
    }
    if (!WordChecks::acceptable(this, text))
        return;
    Globals::word_to_be_inserted = text;
    if (!WordChecks::place(this))
        return;
    if (print_properties::add_word_to_dictionary)
        DictionaryAppend::add_to_dictionary(this);
    close();
}

WordInputWindow *word_input_window()
{
    if (WordInputWindow *open = instance(); open && !open->isClosed())
        return open;
    auto *window = new WordInputWindow(OpenWindows::mainWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    instance() = window;
    window->Event_Open();
    window->show();
    window->m_opened = true;
    return window;
}
