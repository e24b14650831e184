// The Grid and Open Recent tabs of the preferences window, and its close check.
#include "preferences/PrefsWindow.h"

#include "framework/FormControls.h"
#include "framework/FormFonts.h"
#include "framework/FormPopup.h"
#include "framework/SmartColorWell.h"
#include "framework/UpDownArrows.h"
#include "model/GridMethods.h"
#include "preferences/DefaultGridSize.h"
#include "preferences/RecentLimit.h"
#include "storage/XMLPreferences.h"
#include "window_services/AppOperations.h"
#include "window_services/GridWindow.h"
#include "window_services/MsgAlert.h"
#include "window_services/PrefPrompts.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Preference keys for the grid font and the selected-word fill colour, and the colour passed as
// the fallback when the fill colour is read.
const QString gridFontKey = QStringLiteral("grid_font");
const QString fillColourKey = QStringLiteral("fill_colour");
const QString defaultFillColour = QStringLiteral("#E3B265");
// Index of the Open Recent page in TabPanel1, which the close check turns to when it refuses the
// field; createOpenRecentTab fills m_tabs[2] for the same page.
constexpr int openRecentTab = 2;

// Creates a label on the form under the given parent, which is the form itself or a group box. Its
// text wraps from the top left, in a font sized in pixels rather than points.
QLabel *smallLabel(QWidget *form, QWidget *parent, const char *name, const QRect &place, const QString &text,
                   int pixelSize)
{
    QLabel *label = FormControls::createOnForm<QLabel>(form, parent, name, place, text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

} // namespace

void PrefsWindow::createGridTab()
{
    StaticText5 = smallLabel(
        this, this, "StaticText5", QRect(31, 56, 327, 32),
        QStringLiteral(
            "These settings only affect the grid that is used for editing and creating the crossword."),
        10);
    StaticText6 = FormControls::create<QLabel>(this, "StaticText6", QRect(31, 89, 100, 20),
                                               QStringLiteral("Crossword Font"));
    PopupMenu1 = FormControls::create<FormPopup>(this, "PopupMenu1", QRect(31, 110, 218, 20));
    // A screen reader names the pop-up after its label, by the label's relation and by its name; the
    // font is its value.
    StaticText6->setBuddy(PopupMenu1);
    PopupMenu1->setAccessibleName(StaticText6->text());
    PopupMenu1_Open();
    // activated fires only on a user's choice, not on the setCurrentIndex in PopupMenu1_Open, so
    // opening the window writes no font back.
    connect(PopupMenu1, &QComboBox::activated, this, [this] { PopupMenu1_Change(); });

    GroupBox2 = FormControls::create<QGroupBox>(this, "GroupBox2", QRect(31, 144, 327, 94),
                                                QStringLiteral("Default Grid Size"));
    StaticText4 = smallLabel(
        this, GroupBox2, "StaticText4", QRect(43, 170, 303, 36),
        QStringLiteral("This is the size of grid presented at start up and when a new grid is created"), 10);
    StaticText2 = FormControls::createOnForm<QLabel>(this, GroupBox2, "StaticText2", QRect(43, 207, 77, 20),
                                                     QStringLiteral("Grid size = "));
    // The placeholder text is replaced at once by StaticText3_Open with the label of the stored
    // default size.
    StaticText3 = FormControls::createOnForm<QLabel>(this, GroupBox2, "StaticText3", QRect(117, 207, 50, 20),
                                                     QStringLiteral("15 x 15"));
    StaticText3_Open();
    set_size_grid_arrows = FormControls::createOnForm<UpDownArrows>(this, GroupBox2, "set_size_grid_arrows",
                                                                    QRect(170, 207, 13, 23));
    set_size_grid_arrows->setAccessibleName(QStringLiteral("Increase or Decrease Default Grid Size"));
    connect(set_size_grid_arrows, &UpDownArrows::up, this, [this] { set_size_grid_arrows_Up(); });
    connect(set_size_grid_arrows, &UpDownArrows::down, this, [this] { set_size_grid_arrows_Down(); });

    StaticText7 = FormControls::create<QLabel>(this, "StaticText7", QRect(37, 252, 181, 20),
                                               QStringLiteral("Colour of Selected Word"));
    StaticText7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SmartColorWell1 = FormControls::create<SmartColorWell>(this, "SmartColorWell1", QRect(224, 250, 54, 26));
    StaticText7->setBuddy(SmartColorWell1);
    // Starts at the same colour as defaultFillColour; SmartColorWell1_Open then loads the stored
    // colour over it.
    SmartColorWell1->setColor(QColor(227, 178, 101));
    SmartColorWell1->setEnableColorDrag(false);
    SmartColorWell1->setAlsoDimColor(false);
    SmartColorWell1->setMargin(0);
    connect(SmartColorWell1, &SmartColorWell::colorChange, this,
            [this](const QColor &colour) { SmartColorWell1_ColorChange(colour); });
    SmartColorWell1->Event_Open();
    SmartColorWell1_Open();

    // Index 1 of m_tabs holds this page's widgets, as index 2 holds the Open Recent page's.
    m_tabs[1] = {StaticText5, StaticText6, PopupMenu1, GroupBox2, StaticText7, SmartColorWell1};
}

void PrefsWindow::createOpenRecentTab()
{
    // Three lines of each text, the second above the panel's lower edge at this tab's height.
    StaticText9 =
        smallLabel(this, this, "StaticText9", QRect(32, 52, 325, 46),
                   QStringLiteral("The Open Recent menu may display between 5 and 30 items. Use this "
                                  "preference to set the maximum number of items that you wish to "
                                  "appear in the menu."),
                   11);
    StaticText8 = smallLabel(
        this, this, "StaticText8", QRect(32, 100, 160, 46),
        QStringLiteral("Set the maximum number of items that can appear in the Open Recent menu."), 11);
    numberOfItemsField = FormControls::create<QLineEdit>(this, "numberOfItemsField", QRect(198, 113, 27, 22),
                                                         QStringLiteral("5"));
    numberOfItemsField->setAccessibleName(QStringLiteral("Number of Recent Items"));
    // The field shows the stored limit. The arrows and typing change only its text, which
    // Event_CancelClose checks and stores when the window closes.
    numberOfItemsField_Open();
    UpDownArrows1 = FormControls::create<UpDownArrows>(this, "UpDownArrows1", QRect(237, 112, 13, 23));
    UpDownArrows1->setAccessibleName(QStringLiteral("Increase or Decrease Number of Recent Items"));
    connect(UpDownArrows1, &UpDownArrows::up, this, [this] { UpDownArrows1_Up(); });
    connect(UpDownArrows1, &UpDownArrows::down, this, [this] { UpDownArrows1_Down(); });

    m_tabs[2] = {StaticText9, StaticText8, numberOfItemsField, UpDownArrows1};
}

void PrefsWindow::PopupMenu1_Open()
{
    // Every installed family is offered, the first one included.
    PopupMenu1->addItems(QFontDatabase::families());
    // Names compare without regard to case, and the last match wins; with no match, selected stays
    // -1 and the pop-up has no current item.
    int selected = -1;
    for (int row = 0; row < PopupMenu1->count(); ++row)
        if (PopupMenu1->itemText(row).compare(Globals::grid_font, Qt::CaseInsensitive) == 0)
            selected = row;
    PopupMenu1->setCurrentIndex(selected);
    FormFonts::showFontInForce(PopupMenu1, Globals::grid_font);
}

void PrefsWindow::PopupMenu1_Change()
{
    // No current item means there is no family to store.
    if (PopupMenu1->currentIndex() < 0)
        return;
    Globals::grid_font = PopupMenu1->currentText();
    PrefPrompts::show(XMLPreferences::SetPrefString(gridFontKey, Globals::grid_font));
    // The font is stored at once. While a grid is being edited the repaint is skipped; otherwise
    // an open grid window is repainted, numbers first, so the new font shows.
    if (Globals::editing_grid)
        return;
    if (GridWindows::open())
        gridMethods::repaint_grid(gridMethods::RepaintOrder::NumbersFirst);
}

void PrefsWindow::StaticText3_Open()
{
    // The label shows the default that the arrows step, so it never disagrees with them.
    StaticText3->setText(DefaultGridSize::label(PrefPrompts::value(
        XMLPreferences::GetPrefInteger(DefaultGridSize::key, DefaultGridSize::defaultSize))));
}

void PrefsWindow::set_size_grid_arrows_Up()
{
    // Steps from the stored size rather than from the label's text. DefaultGridSize::up gives none
    // at its bound, and then neither the preference nor the label changes.
    const int size = PrefPrompts::value(
        XMLPreferences::GetPrefInteger(DefaultGridSize::key, DefaultGridSize::defaultSize));
    if (const std::optional<int> next = DefaultGridSize::up(size)) {
        PrefPrompts::show(XMLPreferences::SetPrefInteger(DefaultGridSize::key, *next));
        StaticText3->setText(DefaultGridSize::label(*next));
    }
}

void PrefsWindow::set_size_grid_arrows_Down()
{
    const int size = PrefPrompts::value(
        XMLPreferences::GetPrefInteger(DefaultGridSize::key, DefaultGridSize::defaultSize));
    // As for Up: at the lower bound nothing is written and the label stays.
    if (const std::optional<int> next = DefaultGridSize::down(size)) {
        StaticText3->setText(DefaultGridSize::label(*next));
        PrefPrompts::show(XMLPreferences::SetPrefInteger(DefaultGridSize::key, *next));
    }
}

void PrefsWindow::SmartColorWell1_Open()
{
    // Reads the stored hex colour, with defaultFillColour as the fallback passed to the read.
    SmartColorWell1->setColorFromHexString(
        PrefPrompts::value(XMLPreferences::GetPrefString(fillColourKey, defaultFillColour)));
}

void PrefsWindow::SmartColorWell1_ColorChange(const QColor &colour)
{
    // The preference keeps the well's own hex text, while the global takes the colour the signal
    // carried.
    PrefPrompts::show(XMLPreferences::SetPrefString(fillColourKey, SmartColorWell1->getColorAsHexString()));
    Globals::fill_colour = colour;
}

void PrefsWindow::numberOfItemsField_Open()
{
    // Shows the stored limit as a whole number, with defaultLimit as the fallback passed to the
    // read.
    numberOfItemsField->setText(QString::number(
        PrefPrompts::value(XMLPreferences::GetPrefInteger(RecentLimit::key, RecentLimit::defaultLimit))));
}

void PrefsWindow::UpDownArrows1_Up()
{
    // Only the field's text changes. A field at or above 30, such as "31", stays as it is on Up.
    if (const std::optional<QString> text = RecentLimit::stepUp(numberOfItemsField->text()))
        numberOfItemsField->setText(*text);
}

void PrefsWindow::UpDownArrows1_Down()
{
    if (const std::optional<QString> text = RecentLimit::stepDown(numberOfItemsField->text()))
        numberOfItemsField->setText(*text);
}

// Returns true to keep the window open. For "40" the check refuses: an alert shows, the Open
// Recent tab comes forward, the field becomes "30" and the close is cancelled, so a second close
// stores 30. "12.7" passes and stores 12. Empty or non-numeric text reads as 0, is refused as too
// small, and the field becomes "5".
bool PrefsWindow::Event_CancelClose()
{
    const double value = RecentLimit::fieldValue(numberOfItemsField->text());
    if (const std::optional<RecentLimit::Refusal> refusal = RecentLimit::check(value)) {
        Globals::msgAlert(refusal->message, refusal->explanation, this, 0);
        TabPanel1->setCurrentIndex(openRecentTab);
        numberOfItemsField->setText(refusal->fieldText);
        return true;
    }
    PrefPrompts::show(XMLPreferences::SetPrefInteger(RecentLimit::key, RecentLimit::stored(value)));
    // The application is told of the change only when app_operations() returns one, and only after
    // the new limit is stored.
    if (AppOperations *application = app_operations())
        application->recentLimitChanged();
    return false;
}
