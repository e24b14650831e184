#include "ButtonWays.h"
#include "framework/FormControls.h"
#include "framework/FormFonts.h"
#include "framework/FormPopup.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

// Two radio buttons, "first" chosen while the form opens, and a check box, each bound to a counter.
struct Form
{
    QWidget window;
    QRadioButton *first =
        FormControls::create<QRadioButton>(&window, "first", QRect(10, 10, 120, 20), QStringLiteral("First"));
    QRadioButton *second = FormControls::create<QRadioButton>(&window, "second", QRect(10, 40, 120, 20),
                                                              QStringLiteral("Second"));
    QCheckBox *box =
        FormControls::create<QCheckBox>(&window, "box", QRect(10, 70, 120, 20), QStringLiteral("Box"));
    QMap<QString, int> runs;

    Form()
    {
        window.resize(200, 100);
        first->setChecked(true);
        for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{first, second, box})
            FormControls::bindAction(button, &window, [this, button] { ++runs[button->objectName()]; });
    }
};

// The down arrow on "first" moves the choice to the button below.
void arrowDown(QWidget *window)
{
    auto *above = window->findChild<QRadioButton *>(QStringLiteral("first"));
    above->setFocus();
    QTest::keyPress(above, Qt::Key_Down);
    QTest::keyRelease(above, Qt::Key_Down);
}

// The popup drawn as the user sees it.
QImage look(QComboBox *popup)
{
    return popup->grab().toImage();
}

} // namespace

class TestFormControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { FormFonts::useSystemFontSize(); }

    void userChangeRunsTheHandlerOnce_data();
    void userChangeRunsTheHandlerOnce();
    void choosingTheChosenRadioButtonRunsNothing();

    void fontInForceText_data();
    void fontInForceText();
    void spelledFamily_data();
    void spelledFamily();
    void fontInForceLooksLikeARow_data();
    void fontInForceLooksLikeARow();

    void popupReadByWhatItChooses_data();
    void popupTellsWhatItShowsWhole_data();
    void popupTellsWhatItShowsWhole();
    void popupReadByWhatItChooses();
    void popupOpensForAnAssistiveTool();
    void popupRowsChosenOnlyByTheUser_data();
    void popupRowsChosenOnlyByTheUser();
};

void TestFormControls::userChangeRunsTheHandlerOnce_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<std::optional<ButtonWay>>("way"); // none: the down arrow
    QTest::addColumn<bool>("checked");                 // the control's value afterwards

    for (const auto &[name, way] : buttonWays()) {
        QTest::addRow("radio button, %s", name) << "second" << std::optional(way) << true;
        QTest::addRow("check box, %s", name) << "box" << std::optional(way) << true;
    }
    QTest::newRow("radio button, arrow key") << "second" << std::optional<ButtonWay>() << true;
}

void TestFormControls::userChangeRunsTheHandlerOnce()
{
    QFETCH(QString, control);
    QFETCH(std::optional<ButtonWay>, way);
    QFETCH(bool, checked);
    Form form;
    // Setting the buttons while the form opened ran nothing.
    QVERIFY(form.runs.isEmpty());
    form.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    auto *button = form.window.findChild<QAbstractButton *>(control);

    if (way)
        QVERIFY(changeBy(button, *way));
    else
        arrowDown(&form.window);
    QTRY_COMPARE(button->isChecked(), checked);
    QCoreApplication::processEvents();
    QCOMPARE(form.runs.value(control), 1);
    // The radio button that lost the choice runs nothing, nor does any other control.
    QCOMPARE(form.runs.size(), 1);

    // A check box runs it again when it is unchecked.
    if (control == QLatin1String("box")) {
        QVERIFY(changeBy(button, *way));
        QTRY_VERIFY(!button->isChecked());
        QCoreApplication::processEvents();
        QCOMPARE(form.runs.value(control), 2);
    }
}

void TestFormControls::choosingTheChosenRadioButtonRunsNothing()
{
    Form form;
    form.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    for (const auto &[name, way] : buttonWays())
        QVERIFY2(changeBy(form.first, way), name);
    QTRY_VERIFY(!form.first->isDown());
    QVERIFY(form.first->isChecked());
    QVERIFY(form.runs.isEmpty());
}

void TestFormControls::fontInForceText_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("installed");
    QTest::newRow("not installed") << "Times New Roman" << false;
    QTest::newRow("not installed, sans") << "Helvetica" << false;
    QTest::newRow("no such face") << "No Such Face" << false;
    for (const QString &family : QFontDatabase::families().mid(0, 8))
        QTest::addRow("installed: %s", qPrintable(family)) << family << true;
}

// The name, then the family drawn in its place, as the font list names it.
void TestFormControls::fontInForceText()
{
    QFETCH(QString, font);
    QFETCH(bool, installed);
    const QString text = FormFonts::fontInForceText(font);
    if (installed) {
        QCOMPARE(text, font);
        return;
    }
    QVERIFY2(text.startsWith(font + QStringLiteral(" (")) && text.endsWith(QLatin1Char(')')),
             qPrintable(text));
    const QString drawn = text.mid(font.size() + 2).chopped(1);
    QCOMPARE(drawn, FormFonts::drawnFamily(font));
    // An installed family, which the list may name with its foundry.
    const QStringList rows = QFontDatabase::families().filter(
        QRegularExpression(QStringLiteral("^%1( \\[.*\\])?$").arg(QRegularExpression::escape(drawn))));
    QVERIFY2(!rows.isEmpty(), qPrintable(drawn));
}

void TestFormControls::spelledFamily_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("spelled");
    QTest::addColumn<QString>("inForce"); // what a pop-up shows for the font
    QTest::newRow("a name the desktop gives Nimbus Sans") << "helvetica"
                                                          << "Helvetica"
                                                          << "Helvetica (Nimbus Sans)";
    QTest::newRow("in capitals") << "HELVETICA"
                                 << "Helvetica"
                                 << "Helvetica (Nimbus Sans)";
    QTest::newRow("as spelled") << "Helvetica"
                                << "Helvetica"
                                << "Helvetica (Nimbus Sans)";
    QTest::newRow("a name the desktop gives Nimbus Roman") << "times new roman"
                                                           << "Times New Roman"
                                                           << "Times New Roman (Nimbus Roman)";
    QTest::newRow("an installed family") << "nimbus sans"
                                         << "Nimbus Sans"
                                         << "Nimbus Sans";
    QTest::newRow("no such face") << "no such face"
                                  << "no such face"
                                  << "no such face (" + FormFonts::drawnFamily("no such face") + ")";
}

// A font's name as the desktop spells it, from its font list or from the names its font configuration
// gives the family drawn (fonts-urw-base35 makes Nimbus Sans stand in for Helvetica).
void TestFormControls::spelledFamily()
{
    QFETCH(QString, font);
    QFETCH(QString, spelled);
    QFETCH(QString, inForce);
    QCOMPARE(FormFonts::spelledFamily(font), spelled);
    QCOMPARE(FormFonts::fontInForceText(font), inForce);
}

void TestFormControls::fontInForceLooksLikeARow_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("enabled");
    for (const int width : {218, 185, 179})
        for (const bool enabled : {true, false})
            for (const char *font : {"Times New Roman", "Helvetica"})
                QTest::addRow("%s, %d wide, %s", font, width, enabled ? "enabled" : "disabled")
                    << font << width << enabled;
}

// A box naming a font that is not installed looks exactly like a box whose selected row has that text,
// keeps its rows, none selected, and shows the drawn family whole within its field.
void TestFormControls::fontInForceLooksLikeARow()
{
    QFETCH(QString, font);
    QFETCH(int, width);
    QFETCH(bool, enabled);
    QWidget window;
    window.resize(2 * width + 30, 40);
    auto *named = FormControls::create<QComboBox>(&window, "named", QRect(10, 10, width, 20));
    named->addItems({QStringLiteral("Nimbus Sans"), QStringLiteral("Nimbus Roman")});
    named->setCurrentIndex(-1);
    FormFonts::showFontInForce(named, font);
    const QString text = named->placeholderText();
    auto *row = FormControls::create<QComboBox>(&window, "row", QRect(20 + width, 10, width, 20));
    row->addItem(text);
    row->setCurrentIndex(0);
    named->setEnabled(enabled);
    row->setEnabled(enabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(named->count(), 2);
    QCOMPARE(named->currentIndex(), -1);
    QCOMPARE(look(named), look(row));
    const QString whole = FormFonts::fontInForceText(font);
    const QString drawnPart = whole.mid(font.size());
    QVERIFY2(text.endsWith(drawnPart) && text.size() > drawnPart.size(), qPrintable(text));
    QVERIFY(text == whole || text.contains(QChar(0x2026)));
    QStyleOptionComboBox option;
    option.initFrom(named);
    const QRect field =
        named->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, named);
    const int needed = named->fontMetrics().horizontalAdvance(text);
    QVERIFY2(needed <= field.width(), qPrintable(QStringLiteral("%1 > %2").arg(needed).arg(field.width())));
}

namespace {

QString readText(QWidget *control, QAccessible::Text kind)
{
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(control);
    return read ? read->text(kind) : QStringLiteral("(no interface)");
}

} // namespace

void TestFormControls::popupReadByWhatItChooses_data()
{
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("label"); // the text of the label whose buddy it is; empty: none
    QTest::addColumn<QString>("name");
    QTest::newRow("its own name") << "Clues Font"
                                  << ""
                                  << "Clues Font";
    QTest::newRow("its label") << ""
                               << "Crossword Font"
                               << "Crossword Font";
    QTest::newRow("its own name before its label") << "Title Font"
                                                   << "Title"
                                                   << "Title Font";
}

// A screen reader reads a pop-up by what it chooses, never by the row it shows, so two pop-ups showing
// the same row stay apart; the row, or while none is chosen the font in force, is its value.
void TestFormControls::popupReadByWhatItChooses()
{
    QFETCH(QString, accessibleName);
    QFETCH(QString, label);
    QFETCH(QString, name);
    QWidget window;
    auto *popup = FormControls::create<FormPopup>(&window, "popup", QRect(10, 40, 200, 22));
    popup->addItems({QStringLiteral("Nimbus Sans"), QStringLiteral("Nimbus Roman")});
    popup->setCurrentIndex(-1);
    popup->setAccessibleName(accessibleName);
    if (!label.isEmpty())
        FormControls::create<QLabel>(&window, "label", QRect(10, 10, 200, 22), label)->setBuddy(popup);
    // Another pop-up showing the same rows.
    auto *other = FormControls::create<FormPopup>(&window, "other", QRect(10, 70, 200, 22));
    other->addItems({QStringLiteral("Nimbus Sans"), QStringLiteral("Nimbus Roman")});
    other->setAccessibleName(QStringLiteral("Other Font"));
    other->setCurrentIndex(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    FormFonts::showFontInForce(popup, QStringLiteral("helvetica"));
    QCOMPARE(readText(popup, QAccessible::Name), name);
    QCOMPARE(readText(popup, QAccessible::Value), QStringLiteral("Helvetica (Nimbus Sans)"));

    // Chosen from the keyboard: the row is the value, the name stays.
    popup->setFocus();
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(popup->currentIndex(), 0);
    QCOMPARE(readText(popup, QAccessible::Value), QStringLiteral("Nimbus Sans"));
    QCOMPARE(readText(popup, QAccessible::Name), name);
    QCOMPARE(readText(other, QAccessible::Value), QStringLiteral("Nimbus Sans"));
    QCOMPARE(readText(other, QAccessible::Name), QStringLiteral("Other Font"));

    // Without a name or a label there is nothing to read it by.
    popup->setAccessibleName(QString());
    if (auto *buddy = window.findChild<QLabel *>(QStringLiteral("label")))
        buddy->setBuddy(nullptr);
    QCOMPARE(readText(popup, QAccessible::Name), QString());
}

QList<int> selectedRows(const QComboBox *popup)
{
    QList<int> rows;
    for (const QModelIndex &index : popup->view()->selectionModel()->selectedIndexes())
        rows << index.row();
    return rows;
}

void TestFormControls::popupTellsWhatItShowsWhole_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("room for the whole font") << 320 << "";
    QTest::newRow("font shortened in the box") << 120 << "";
    QTest::newRow("with a description of its own") << 120 << "Select the font";
}

// What a screen reader is told a pop-up shows is the whole text, however narrow the box: the font in
// force while no row is chosen, else the chosen row. Qt's Linux bridge passes the description on, not
// the value, so the description leads with it; the chosen row is the one row selected in the list.
void TestFormControls::popupTellsWhatItShowsWhole()
{
    QFETCH(int, width);
    QFETCH(QString, toolTip);
    QWidget window;
    auto *popup = FormControls::create<FormPopup>(&window, "popup", QRect(10, 10, width, 22));
    popup->setAccessibleName(QStringLiteral("Clues Font"));
    popup->setToolTip(toolTip);
    popup->addItems({QStringLiteral("Nimbus Sans"), QStringLiteral("Nimbus Roman"), QStringLiteral("P052")});
    popup->setCurrentIndex(-1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto described = [&toolTip](const QString &shown) {
        return toolTip.isEmpty() ? shown : shown + QLatin1Char('\n') + toolTip;
    };

    const QString whole = QStringLiteral("Times New Roman (Nimbus Roman)");
    FormFonts::showFontInForce(popup, QStringLiteral("Times New Roman"));
    QCOMPARE(popup->placeholderText() == whole, width > 200);
    QCOMPARE(readText(popup, QAccessible::Value), whole);
    QCOMPARE(readText(popup, QAccessible::Description), described(whole));
    QCOMPARE(selectedRows(popup), QList<int>());

    // Chosen from the keyboard.
    popup->setFocus();
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(popup->currentIndex(), 0);
    QCOMPARE(readText(popup, QAccessible::Value), QStringLiteral("Nimbus Sans"));
    QCOMPARE(readText(popup, QAccessible::Description), described(QStringLiteral("Nimbus Sans")));
    QCOMPARE(selectedRows(popup), QList<int>{0});
    QCOMPARE(readText(popup, QAccessible::Name), QStringLiteral("Clues Font"));

    // The open list selects the row under the keys; closed unchosen, the chosen row is selected again.
    popup->showPopup();
    QTRY_VERIFY(popup->view()->isVisible());
    QTest::keyClick(popup->view(), Qt::Key_Down);
    QCOMPARE(selectedRows(popup), QList<int>{1});
    QTest::keyClick(popup->view(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->view()->isVisible());
    QCOMPARE(popup->currentIndex(), 0);
    QCOMPARE(selectedRows(popup), QList<int>{0});

    // The font in force again: no row.
    popup->setCurrentIndex(-1);
    QCOMPARE(readText(popup, QAccessible::Value), whole);
    QCOMPARE(readText(popup, QAccessible::Description), described(whole));
    QCOMPARE(selectedRows(popup), QList<int>());
}

// An assistive tool opens and closes the list of rows as Qt's pop-ups let it, and finds that list.
void TestFormControls::popupOpensForAnAssistiveTool()
{
    QWidget window;
    auto *popup = FormControls::create<FormPopup>(&window, "popup", QRect(10, 10, 200, 22));
    popup->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(popup);
    QVERIFY(read);
    QCOMPARE(read->role(), QAccessible::ComboBox);
    QCOMPARE(read->childCount(), 1);
    QCOMPARE(read->child(0)->object(), popup->view());
    QCOMPARE(read->indexOfChild(read->child(0)), 0);
    QAccessibleActionInterface *actions = read->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(popup->view()->isVisible());
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!popup->view()->isVisible());
}

void TestFormControls::popupRowsChosenOnlyByTheUser_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("listOpen");
    QTest::newRow("another row's Toggle") << "Toggle" << 1 << false;
    QTest::newRow("the chosen row's Toggle") << "Toggle" << 0 << false;
    QTest::newRow("another row's Toggle, the list open") << "Toggle" << 2 << true;
    QTest::newRow("another row selected") << "select" << 1 << false;
    QTest::newRow("the chosen row unselected") << "unselect" << 0 << false;
}

// An assistive tool's Toggle of a row of a pop-up's list, or its request to select or unselect a row,
// chooses nothing and selects nothing: the chosen row stays the one row selected.
void TestFormControls::popupRowsChosenOnlyByTheUser()
{
    QFETCH(QString, request);
    QFETCH(int, row);
    QFETCH(bool, listOpen);
    QWidget window;
    auto *popup = FormControls::create<FormPopup>(&window, "popup", QRect(10, 10, 200, 22));
    popup->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    popup->setCurrentIndex(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changes(popup, &QComboBox::currentIndexChanged);
    if (listOpen) {
        popup->showPopup();
        QTRY_VERIFY(popup->view()->isVisible());
    }
    QCOMPARE(selectedRows(popup), QList<int>{0});

    QAccessibleTableInterface *rows =
        QAccessible::queryAccessibleInterface(popup)->child(0)->tableInterface();
    QVERIFY(rows);
    if (request == QLatin1String("Toggle"))
        rows->cellAt(row, 0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    else if (request == QLatin1String("select"))
        rows->selectRow(row);
    else
        rows->unselectRow(row);
    QCoreApplication::processEvents();
    QCOMPARE(popup->currentIndex(), 0);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(selectedRows(popup), QList<int>{0});
    QCOMPARE(rows->selectedRows(), QList<int>{0});
    popup->hidePopup();
}

QTEST_MAIN(TestFormControls)
#include "tst_form_controls.moc"
