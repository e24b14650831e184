/*
 * Builds and runs the floating Preferences window. The window is a single shared instance, created
 * by prefs_window. Its layout is fixed at design coordinates; the window height changes with the
 * selected tab, and the tab panel and Close button follow the bottom edge. On the appearance tab,
 * each line-style or row-tint change is stored in the preferences at once and applied to the
 * sample list and to the lists ListBoxSettings::restyled returns. The window's bounds are stored
 * on every move.
 */
#include "preferences/PrefsWindow.h"

#include "framework/ARListBox.h"
#include "framework/FormControls.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/RememberedBounds.h"
#include "framework/SingleWindow.h"
#include "preferences/ListLineStyle.h"
#include "storage/XMLPreferences.h"
#include "window_services/ListBoxSettings.h"
#include "window_services/PrefPrompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The key under which RememberedBounds stores this window's position.
const QString prefsBoundsKey = QStringLiteral("preferencewindow");

// Distances that follow the window's bottom edge.
constexpr int tabPanelBottomMargin = PrefsWindow::formHeight - (14 + 232);
// At the design height 304, the Close button's top is 304 - 43 = 261, its design y.
constexpr int closeBottomMargin = 43;
// 389 - 250 = 139, so at the form width the Close button's left edge stays at its design x of 250.
constexpr int closeRightMargin = PrefsWindow::formWidth - 250;

SingleWindow<PrefsWindow> &prefsWindow()
{
    // One instance for the program, built on first call.
    static SingleWindow<PrefsWindow> window;
    return window;
}

} // namespace

int PrefsWindow::tabHeight(int tab)
{
    static constexpr std::array<int, 3> heights{304, 350, 208};
    // For example, tab 1 asks for 350 and is capped at 344. Any index outside 0 to 2 gets
    // formHeight.
    const int height = tab >= 0 && tab < int(heights.size()) ? heights[std::size_t(tab)] : formHeight;
    return qMin(height, maximumHeight);
}

PrefsWindow::PrefsWindow(QWidget *parent) : FloatingWindow(parent)
{
    Layout();
    CreateControls();
}

void PrefsWindow::Layout()
{
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(64, 64);
    // The maximum height, 344, is what tabHeight caps every tab to.
    setMaximumSize(formWidth, maximumHeight);
    resize(formWidth, formHeight);
}

void PrefsWindow::CreateControls()
{
    _CreateControls0();
}

void PrefsWindow::_CreateControls0()
{
    TabPanel1 = FormControls::create<QTabWidget>(this, "TabPanel1", QRect(20, 14, 349, 232));
    for (const char *tab : {"Appearance", "Grid", "Open Recent"})
        TabPanel1->addTab(new QWidget(TabPanel1), QString::fromLatin1(tab));
    TabPanel1->setCurrentIndex(0);

    PushButton1 = FormControls::create<QPushButton>(this, "PushButton1", QRect(250, 261, 80, 20),
                                                    QStringLiteral("Close"));
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

    helpButton1 = FormControls::create<HelpButton>(this, "helpButton1", QRect(342, 261, 23, 23));
    helpButton1->setAnchor(QStringLiteral("preferencesAnchor"));
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });

    createAppearanceTab();
    createGridTab();
    createOpenRecentTab();

    // Sets the first tab's visibility before the change signal is connected. The window keeps
    // formHeight here, which equals tabHeight(0).
    showTab(TabPanel1->currentIndex());
    connect(TabPanel1, &QTabWidget::currentChanged, this, [this] { TabPanel1_Change(); });
}

void PrefsWindow::createAppearanceTab()
{
    GroupBox1 = FormControls::create<QGroupBox>(this, "GroupBox1", QRect(32, 62, 326, 171),
                                                QStringLiteral("List Box Appearance"));
    StaticText1 = FormControls::createOnForm<QLabel>(
        this, GroupBox1, "StaticText1", QRect(38, 88, 238, 28),
        QStringLiteral("Changes to these properties affect all list boxes"));
    StaticText1->setWordWrap(true);
    QFont small = StaticText1->font();
    small.setPixelSize(10);
    StaticText1->setFont(small);

    Listbox1 = FormControls::createOnForm<ARListBox>(this, GroupBox1, "Listbox1", QRect(44, 117, 174, 100));
    Listbox1->setHasHeading(false);
    Listbox1->setAccessibleName(QStringLiteral("List Box Sample"));
    Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Listbox1->setFont(small);
    Listbox1->setRows(QStringList{QStringLiteral("This is a demo of "), QStringLiteral("the appearance of"),
                                  QStringLiteral("all of the list boxes"), QStringLiteral("in the program")});
    Listbox1->setEnabled(false);
    Listbox1_Open();

    // Element 0 is an unused placeholder, so both arrays are indexed by button number 1 to 3.
    const std::array<const char *, 4> captions{"", "No lines", "Dotted Line", "Solid line"};
    const std::array<int, 4> tops{0, 117, 143, 170};
    for (int index = 1; index <= 3; ++index) {
        QRadioButton *button = FormControls::createOnForm<QRadioButton>(
            this, GroupBox1, "LB_grid_line_style", QRect(230, tops[std::size_t(index)], 100, 20),
            QString::fromLatin1(captions[std::size_t(index)]));
        // All three buttons share one object name; the "index" property tells them apart.
        button->setProperty("index", index);
        LB_grid_line_style[std::size_t(index)] = button;
        LB_grid_line_style_Open(index);
        FormControls::bindAction(button, this, [this, index] { LB_grid_line_style_Action(index); });
    }

    CheckBox1 = FormControls::createOnForm<QCheckBox>(this, GroupBox1, "CheckBox1", QRect(230, 197, 109, 20),
                                                      QStringLiteral("Colored Rows"));
    CheckBox1_Open();
    FormControls::bindAction(CheckBox1, this, [this] { CheckBox1_Action(); });

    // showTab toggles only the widgets listed here; the appearance page lists just its group box.
    m_tabs[0] = {GroupBox1};
}

void PrefsWindow::PushButton1_Action()
{
    close();
}

bool PrefsWindow::helpButton1_MouseDown()
{
    return helpButton1->MouseDown();
}

void PrefsWindow::helpButton1_MouseUp(int x, int y)
{
    helpButton1->MouseUp(x, y);
}

void PrefsWindow::moveEvent(QMoveEvent *event)
{
    FloatingWindow::moveEvent(event);
    // The base handler runs first, so the stored bounds are the new ones.
    Event_Moved();
}

void PrefsWindow::Event_Moved()
{
    RememberedBounds::storeBounds(this, prefsBoundsKey);
}

void PrefsWindow::showTab(int tab)
{
    for (std::size_t page = 0; page < m_tabs.size(); ++page)
        for (QWidget *control : std::as_const(m_tabs[page]))
            control->setVisible(int(page) == tab);
}

void PrefsWindow::TabPanel1_Change()
{
    const int tab = TabPanel1->currentIndex();
    showTab(tab);
    // Fixing the size triggers a resize, and layoutForHeight then moves the tab panel and the
    // Close button to the new height.
    setFixedSize(formWidth, tabHeight(tab));
}

void PrefsWindow::resizeEvent(QResizeEvent *event)
{
    FloatingWindow::resizeEvent(event);
    layoutForHeight();
}

void PrefsWindow::layoutForHeight()
{
    // The resize in Layout can come before CreateControls has made the controls.
    if (!PushButton1)
        return;
    // The panel keeps 14 above and 304 - 246 = 58 below. At height 304 that gives 304 - 14 - 58 =
    // 232, the design height.
    TabPanel1->resize(TabPanel1->width(), qMax(0, height() - 14 - tabPanelBottomMargin));
    PushButton1->move(width() - closeRightMargin, height() - closeBottomMargin);
}

void PrefsWindow::LB_grid_line_style_Open(int index)
{
    QRadioButton *button = LB_grid_line_style[std::size_t(index)];
    button->setChecked(false);
    const int stored = ListBoxSettings::storedLines();
    // Only the button whose stored value matches is checked and focused. For example, a stored 3
    // checks button 3, while a stored 1 checks none.
    if (stored == ListLineStyle::valueOf(index)) {
        button->setChecked(true);
        button->setFocus();
    }
}

void PrefsWindow::Listbox1_Open()
{
    ListBoxSettings::Open(*Listbox1);
}

void PrefsWindow::CheckBox1_Open()
{
    CheckBox1->setChecked(ListBoxSettings::storedTint());
}

void PrefsWindow::LB_grid_line_style_Action(int index)
{
    const int value = ListLineStyle::valueOf(index);
    Listbox1->setGridLinesHorizontal(value);
    // The store's result goes to PrefPrompts, while the sample list already shows the new value.
    PrefPrompts::show(XMLPreferences::SetPrefInteger(ListBoxSettings::linesKey, value));
    LB_grid_line_style[std::size_t(index)]->setFocus();
    // The other lists take what the store kept, which a refused value leaves as it was.
    const int stored = ListBoxSettings::storedLines();
    for (ARListBox *list : ListBoxSettings::restyled(this))
        list->setGridLinesHorizontal(stored);
}

void PrefsWindow::CheckBox1_Action()
{
    const bool tinted = CheckBox1->isChecked();
    PrefPrompts::show(XMLPreferences::SetPrefBoolean(ListBoxSettings::tintKey, tinted));
    // The sample list comes first, then every list ListBoxSettings restyles for this window.
    const QList<ARListBox *> lists = QList<ARListBox *>{Listbox1} + ListBoxSettings::restyled(this);
    for (ARListBox *list : lists) {
        list->setBAlternateRows(tinted);
        list->InvalidateCell(-1, -1);
    }
}

void PrefsWindow::Event_Open()
{
    // Moves are stored by Event_Moved; the program changes the height with the tab.
    RememberedBounds::attach(this, prefsBoundsKey, RememberedBounds::Tracking::None);
    // Only the program changes the height, with the tab.
    setFixedSize(size());
}

void PrefsWindow::closeEvent(QCloseEvent *event)
{
    // Event_CancelClose returning true keeps the window open.
    if (Event_CancelClose())
        event->ignore();
    else
        event->accept();
}

PrefsWindow *open_prefs_window()
{
    // Returns the window only if one exists; it never creates one.
    return prefsWindow().open();
}

PrefsWindow *prefs_window()
{
    // Passes a factory for the window and a callback that runs Event_Open on the window it
    // creates.
    return prefsWindow().get([] { return new PrefsWindow(); },
                             [](PrefsWindow *created) { created->Event_Open(); });
}
