/*
 * Builds the "New Theme" dialog and acts on its buttons. Create Theme passes the typed name to
 * ThemeFolder::create for the themes folder. An empty name does nothing. A refusal or failure
 * beeps and shows the message while the dialog stays open for another name. A created file is
 * chosen in the "Dictionary Maintenance" window before the dialog closes. Cancel, Escape and the
 * window manager's close all end in close(), with nothing created. new_theme_window keeps one
 * dialog through SingleWindow, with the maintenance window as its parent.
 */
#include "dictionaries/NewThemeWindow.h"

#include "dictionaries/MaintainDictionariesWindow.h"
#include "dictionaries/ThemeFolder.h"
#include "framework/FormControls.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/Prompts.h"
#include "framework/SingleWindow.h"
#include "word_fill/ThemeFiles.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

const QString NewThemeWindow::instructions =
    QStringLiteral("Type in the name of the theme as you would like to appear in the pop-up menus e.g "
                   "\"Xmas\", \"Pets\", \"Biology\" etc. Please do not include the '_' character in the "
                   "name.\rA short name would be best.\t");

NewThemeWindow::NewThemeWindow(QWidget *parent) : QDialog(parent)
{
    // No close box, no minimise or zoom button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(title);
    setFixedSize(formWidth, formHeight);
    CreateControls();
}

void NewThemeWindow::CreateControls()
{
    theme_name_field = FormControls::create<QLineEdit>(this, "theme_name_field", QRect(20, 76, 290, 22));
    // The instructions above the field are too long to be its name.
    theme_name_field->setAccessibleName(QStringLiteral("Theme Name"));
    StaticText1 = FormControls::create<QLabel>(this, "StaticText1", QRect(20, 14, 290, 50),
                                               Prompts::shownText(instructions));
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The smaller font is set before the label's height is measured. The clamp then keeps that
    // height between the 50 it was created with and 58 (76 - 14 - 4), so the label ends at most at
    // 72, four pixels above the field at 76.
    QFont small = StaticText1->font();
    small.setPixelSize(10);
    StaticText1->setFont(small);
    // The instructions take five lines in this font: the label grows into the gap above the field.
    StaticText1->resize(StaticText1->width(),
                        std::clamp(StaticText1->heightForWidth(StaticText1->width()), 50, 76 - 14 - 4));
    create_theme_button = FormControls::create<QPushButton>(
        this, "create_theme_button", QRect(102, 110, 112, 20), QStringLiteral("Create Theme"));
    // Return typed in the name field presses Create Theme.
    create_theme_button->setDefault(true);
    cancel_button = FormControls::create<QPushButton>(this, "cancel_button", QRect(20, 110, 70, 20),
                                                      QStringLiteral("Cancel"));
    // Cancel never becomes the default while it has focus, so Return keeps going to Create Theme.
    cancel_button->setAutoDefault(false);
    helpButton1 = FormControls::create<HelpButton>(this, "helpButton1", QRect(287, 110, 23, 23));
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
    helpButton1->setAnchor(QStringLiteral("creatingANewDictionaryAnchor"));

    // Tab runs from the field to Create Theme to Cancel, and focus starts in the field.
    setTabOrder(theme_name_field, create_theme_button);
    setTabOrder(create_theme_button, cancel_button);
    theme_name_field->setFocus();

    connect(create_theme_button, &QPushButton::clicked, this, &NewThemeWindow::create_theme_button_Action);
    connect(cancel_button, &QPushButton::clicked, this, &NewThemeWindow::cancel_button_Action);
}

void NewThemeWindow::ShowModal()
{
    exec();
}

// Only the Created outcome leaves the dialog. After Empty, Refused or Failed the typed name stays
// in the field.
void NewThemeWindow::create_theme_button_Action()
{
    const ThemeFolder::Creation made =
        ThemeFolder::create(ThemeFiles::themesFolder(), theme_name_field->text());
    switch (made.outcome) {
    case ThemeFolder::Creation::Outcome::Empty:
        return;
    case ThemeFolder::Creation::Outcome::Refused:
    case ThemeFolder::Creation::Outcome::Failed:
        Prompts::current().beep();
        Prompts::current().message(this, made.message);
        return;
    case ThemeFolder::Creation::Outcome::Created:
        break;
    }
    // When no maintenance window is answered, the file is still created and the dialog still
    // closes, but no theme is chosen.
    if (MaintainDictionariesWindow *window = open_maintain_dictionaries_window())
        window->chooseTheme(made.path);
    close();
}

void NewThemeWindow::cancel_button_Action()
{
    close();
}

void NewThemeWindow::closeEvent(QCloseEvent *event)
{
    // The window manager's close acts as "Cancel": nothing is created. Not the dialog's own handler,
    // which would reject, and rejecting closes.
    event->accept();
}

void NewThemeWindow::reject()
{
    // Escape closes as "Cancel" does, which releases the dialog.
    close();
}

// The factory runs only when SingleWindow holds no dialog. Calling
// open_maintain_dictionaries_window there makes that window the parent.
NewThemeWindow *new_theme_window()
{
    static SingleWindow<NewThemeWindow> window;
    return window.get([] { return new NewThemeWindow(open_maintain_dictionaries_window()); });
}

bool NewThemeWindow::helpButton1_MouseDown()
{
    return helpButton1->MouseDown();
}

void NewThemeWindow::helpButton1_MouseUp(int x, int y)
{
    helpButton1->MouseUp(x, y);
}
