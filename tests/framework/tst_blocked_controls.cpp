// A control of a window that a modal window blocks does nothing when an assistive tool activates it,
// as a click does nothing there: which windows a modal window blocks, each kind of control's actions
// while blocked and after, what a tool reads of them, and the order in which Qt asks the factories. A
// read-only text takes no edit from a tool; a library's own interfaces stay as it made them.
#include "WithoutTypeInformation.h"
#include "framework/AccessibleControls.h"
#include "framework/FormPopup.h"
#include "framework/ModalBlocking.h"
#include "framework/UndoableRadioButton.h"

#include <QAbstractItemView>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStringListModel>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <utility>

namespace {

// Whether Qt itself holds a window blocked, as its WindowBlocked and WindowUnblocked events tell it.
class BlockedEvents : public QObject
{
public:
    explicit BlockedEvents(QWidget *window) { window->installEventFilter(this); }
    bool blocked = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            blocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            blocked = false;
        return false;
    }
};

// A window with one control in it, and Qt's view of whether it is blocked.
struct Window
{
    QPointer<QWidget> window;
    QPushButton *control = nullptr;
    std::unique_ptr<BlockedEvents> events;
};

// A widget class of its own, for the factory tests.
class Probe : public QWidget
{
    Q_OBJECT
};

QAccessibleInterface *graphicFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Probe"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

QAccessibleInterface *chartFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Probe"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Chart);
    return nullptr;
}

// A program's own interface that counts how many of its kind are alive.
class CountedInterface : public QAccessibleWidget
{
public:
    static inline int alive = 0;
    explicit CountedInterface(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Animation)
    {
        ++alive;
    }
    ~CountedInterface() override { --alive; }
};

class CountedProbe : public QWidget
{
    Q_OBJECT
};

QAccessibleInterface *countedFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("CountedProbe"))
        return new CountedInterface(static_cast<QWidget *>(object));
    return nullptr;
}

// A library's view whose accessibility the library keeps as it made it, as Qt WebEngine does: its own
// factory, installed outside the rule, makes the view's interface, which hands on the page's node that the
// library makes and deletes itself.
class LibraryView : public QWidget
{
    Q_OBJECT

public:
    ~LibraryView() override
    {
        if (page)
            WithoutTypeInformation::deleteNode(page);
    }
    QAccessibleInterface *page = nullptr;
};

class LibraryViewAccessible : public QAccessibleWidget
{
public:
    explicit LibraryViewAccessible(LibraryView *view) : QAccessibleWidget(view) {}
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? static_cast<LibraryView *>(widget())->page : nullptr;
    }
    int childCount() const override { return child(0) ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child == this->child(0) ? 0 : -1;
    }
};

QAccessibleInterface *libraryFactory(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<LibraryView *>(object))
        return new LibraryViewAccessible(view);
    return nullptr;
}

QAccessibleInterface *interfaceOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// An interface without an object, as a list's cell is, made in storage that its holder keeps: Qt's cache
// deletes it, and the storage stays for the next one, which then lies at the same address.
class StoredCell : public QAccessibleInterface
{
public:
    explicit StoredCell(QString name) : m_name(std::move(name)) {}
    static void operator delete(void *) {}

    bool isValid() const override { return true; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? m_name : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override { return {}; }

private:
    QString m_name;
};

// A widget whose interface hands on the one cell it holds.
class CellHolder : public QWidget
{
    Q_OBJECT

public:
    ~CellHolder() override { drop(); }
    StoredCell *make(const QString &name)
    {
        drop();
        m_cell = new (m_storage) StoredCell(name);
        return m_cell;
    }
    // Deleted through Qt's cache, as Qt deletes the cells of a list whose rows changed.
    void drop()
    {
        if (m_cell)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_cell));
        m_cell = nullptr;
    }
    StoredCell *cell() const { return m_cell; }

private:
    alignas(StoredCell) unsigned char m_storage[sizeof(StoredCell)];
    StoredCell *m_cell = nullptr;
};

class CellHolderAccessible : public QAccessibleWidget
{
public:
    explicit CellHolderAccessible(CellHolder *holder) : QAccessibleWidget(holder) {}
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? static_cast<CellHolder *>(widget())->cell() : nullptr;
    }
    int childCount() const override { return child(0) ? 1 : 0; }
};

QAccessibleInterface *cellHolderFactory(const QString &, QObject *object)
{
    if (auto *holder = qobject_cast<CellHolder *>(object))
        return new CellHolderAccessible(holder);
    return nullptr;
}

// A control of a kind, how a tool acts on it and what shows whether it acted.
struct ControlKind
{
    std::function<QWidget *(QWidget *window)> make;
    std::function<void(QAccessibleInterface *)> act;
    std::function<QString(QWidget *control)> state;
};

// A control whose action runs a command of the program, and how a tool asks for that action.
struct CommandKind
{
    std::function<QWidget *(QWidget *window, std::function<void()> command)> make;
    std::function<void(QAccessibleInterface *)> act;
};

std::function<void(QAccessibleInterface *)> action(const QString &name)
{
    return [name](QAccessibleInterface *iface) { iface->actionInterface()->doAction(name); };
}

std::function<void(QAccessibleInterface *)> newValue(int value)
{
    return [value](QAccessibleInterface *iface) { iface->valueInterface()->setCurrentValue(value); };
}

// An action of an interface reached from the control's: through children by their indexes, and for a
// list, its cell at a row.
std::function<void(QAccessibleInterface *)> childAction(QList<int> path, const QString &name)
{
    return [path, name](QAccessibleInterface *iface) {
        for (int index : path)
            iface = iface->child(index);
        iface->actionInterface()->doAction(name);
    };
}

std::function<void(QAccessibleInterface *)> cellAction(int row, const QString &name)
{
    return [row, name](QAccessibleInterface *iface) {
        if (!iface->tableInterface())
            iface = iface->child(0);
        iface->tableInterface()->cellAt(row, 0)->actionInterface()->doAction(name);
    };
}

std::function<void(QAccessibleInterface *)> rows(bool (QAccessibleTableInterface::*change)(int), int row)
{
    return [change, row](QAccessibleInterface *iface) { (iface->tableInterface()->*change)(row); };
}

// A menu bar whose menu holds an item counting its runs. The menu is a pop-up window of its own, as the
// program's menus are.
QWidget *menuBar(QWidget *window)
{
    auto *bar = new QMenuBar(window);
    auto *menu = new QMenu(QStringLiteral("File"), window);
    QAction *item = menu->addAction(QStringLiteral("New"));
    QObject::connect(item, &QAction::triggered, item,
                     [item] { item->setProperty("runs", item->property("runs").toInt() + 1); });
    bar->addMenu(menu);
    return bar;
}

QString menuState(QWidget *control)
{
    QMenu *menu = static_cast<QMenuBar *>(control)->actions().at(0)->menu();
    return QStringLiteral("runs %1, menu shown %2")
        .arg(menu->actions().at(0)->property("runs").toInt())
        .arg(menu->isVisible());
}

// A list of three rows, the first selected, in which several rows may be selected.
QWidget *listOfRows(QWidget *window)
{
    auto *view = new QListView(window);
    view->setModel(
        new QStringListModel({QStringLiteral("cat"), QStringLiteral("dog"), QStringLiteral("emu")}, view));
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select);
    return view;
}

QString selectedRows(QAbstractItemView *view)
{
    QStringList rows;
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes())
        rows << QString::number(index.row());
    rows.sort();
    return QStringLiteral("rows selected: ") + rows.join(QLatin1Char(','));
}

// A read-only text of each kind, and what it holds.
struct ReadOnlyKind
{
    std::function<QWidget *(QWidget *window)> make;
    std::function<void(QWidget *control, bool readOnly)> setReadOnly;
    std::function<QString(QWidget *control)> text;
};

// A button made in a window.
using MakeButton = std::function<QAbstractButton *(QWidget *window)>;

// A tool's edit of a text, through the accessibility interface.
using TextEdit = std::function<void(QAccessibleInterface *)>;

// What a text field or area holds, where its caret is and what of it is selected.
QString textState(QWidget *control)
{
    if (auto *field = qobject_cast<QLineEdit *>(control))
        return QStringLiteral("\"%1\", caret %2, \"%3\" selected")
            .arg(field->text())
            .arg(field->cursorPosition())
            .arg(field->selectedText());
    auto *area = static_cast<QPlainTextEdit *>(control);
    return QStringLiteral("\"%1\", caret %2").arg(area->toPlainText()).arg(area->textCursor().position());
}

} // namespace

Q_DECLARE_METATYPE(ControlKind)
Q_DECLARE_METATYPE(CommandKind)
Q_DECLARE_METATYPE(ReadOnlyKind)
Q_DECLARE_METATYPE(TextEdit)
Q_DECLARE_METATYPE(MakeButton)

class TestBlockedControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void modalWindowsBlock_data();
    void modalWindowsBlock();
    void controlsOfABlockedWindowDoNothing_data();
    void controlsOfABlockedWindowDoNothing();
    void actionsAnsweredBeforeTheyRun_data();
    void actionsAnsweredBeforeTheyRun();
    void actionsBlockedBeforeTheyRunDoNothing_data();
    void actionsBlockedBeforeTheyRunDoNothing();
    void actionsRunInTheOrderAsked();
    void pressesRunInTheOrderAsked_data();
    void pressesRunInTheOrderAsked();
    void pressNotClickedUnderALaterModalWindow_data();
    void pressNotClickedUnderALaterModalWindow();
    void readingsAreQtsOwn();
    void qtAsksTheLastFactoryFirst();
    void programFactoriesAreRuledToo();
    void interfacesGoWithTheirWidget();
    void interfacesReachedThroughAControlGoWithIt();
    void interfaceWhereAGoneOneWasGetsItsOwnWrapper();
    void readOnlyTextsTakeNoEdit_data();
    void readOnlyTextsTakeNoEdit();
    void libraryInterfacesStayAsItMadeThem();
    void interfaceWithoutTypeInformationIsRead();
};

void TestBlockedControls::initTestCase()
{
    AccessibleControls::install();
}

void TestBlockedControls::cleanup()
{
    // Windows a widget owns (a combo box's list, a menu) go with it: the widget keeps a pointer to them.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() != QLatin1String("kept to the end") && !window->parentWidget())
            windows.append(window);
    for (const QPointer<QWidget> &window : std::as_const(windows))
        delete window.data();
}

void TestBlockedControls::modalWindowsBlock_data()
{
    QTest::addColumn<Qt::WindowModality>("modality"); // NonModal: the dialog is not shown
    QTest::addColumn<QString>("owner");               // the dialog's parent: "A", "B" or none
    QTest::addColumn<QString>("blocked");             // the windows whose control is blocked
    // A and C are windows of their own, B a tool window A owns, P a pop-up of A, M the dialog, D a tool
    // window M owns.
    QTest::newRow("no modal window") << Qt::NonModal << "A"
                                     << "";
    QTest::newRow("application-modal over A") << Qt::ApplicationModal << "A"
                                              << "ABC";
    QTest::newRow("application-modal over B") << Qt::ApplicationModal << "B"
                                              << "ABC";
    QTest::newRow("application-modal of its own") << Qt::ApplicationModal << ""
                                                  << "ABC";
    QTest::newRow("window-modal over A") << Qt::WindowModal << "A"
                                         << "AB";
    QTest::newRow("window-modal over B") << Qt::WindowModal << "B"
                                         << "AB";
}

void TestBlockedControls::modalWindowsBlock()
{
    QFETCH(Qt::WindowModality, modality);
    QFETCH(QString, owner);
    QFETCH(QString, blocked);
    std::map<QChar, Window> windows;
    const auto make = [&windows](QChar name, QWidget *parent, Qt::WindowFlags flags) {
        Window &made = windows[name];
        made.window = new QWidget(parent, flags);
        made.window->setWindowTitle(name);
        made.control = new QPushButton(QString(name), made.window);
        made.events = std::make_unique<BlockedEvents>(made.window);
        made.window->resize(120, 60);
        return made.window.data();
    };
    QWidget *a = make('A', nullptr, Qt::Window);
    QWidget *b = make('B', a, Qt::Tool);
    make('C', nullptr, Qt::Window);
    for (QChar name : QStringLiteral("ABC")) {
        windows[name].window->show();
        QVERIFY(QTest::qWaitForWindowExposed(windows[name].window));
    }
    QWidget *modalOwner = owner == QLatin1String("A") ? a : owner == QLatin1String("B") ? b : nullptr;
    auto *modal = new QDialog(modalOwner);
    {
        Window &m = windows['M'];
        m.window = modal;
        m.control = new QPushButton(QStringLiteral("M"), modal);
        m.events = std::make_unique<BlockedEvents>(modal);
    }
    make('D', modal, Qt::Tool);
    make('P', a, Qt::Popup);
    if (modality != Qt::NonModal) {
        modal->setWindowModality(modality);
        modal->show();
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        windows['D'].window->show();
        QVERIFY(QTest::qWaitForWindowExposed(windows['D'].window));
    }
    windows['P'].window->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows['P'].window));

    QString ours;
    QString qts;
    for (const auto &[name, made] : windows) {
        if (ModalBlocking::isBlocked(made.control))
            ours += name;
        if (made.events->blocked)
            qts += name;
    }
    QCOMPARE(ours, blocked);
    // As Qt itself blocks the mouse and the keyboard.
    QCOMPARE(ours, qts);
    windows['P'].window->hide();
}

void TestBlockedControls::controlsOfABlockedWindowDoNothing_data()
{
    QTest::addColumn<ControlKind>("kind");
    const auto pressedAndDown = [](QWidget *control) {
        auto *button = static_cast<QAbstractButton *>(control);
        return QStringLiteral("down %1, checked %2").arg(button->isDown()).arg(button->isChecked());
    };
    const auto popupShown = [](QWidget *control) {
        return QStringLiteral("list shown %1").arg(static_cast<QComboBox *>(control)->view()->isVisible());
    };
    const auto focusWidget = [](QWidget *control) {
        QWidget *focus = control->window()->focusWidget();
        return QStringLiteral("focus on %1").arg(focus ? focus->objectName() : QStringLiteral("none"));
    };
    const auto number = [](QWidget *control) {
        if (auto *spin = qobject_cast<QSpinBox *>(control))
            return QString::number(spin->value());
        return QString::number(static_cast<QSlider *>(control)->value());
    };
    const auto field = [](QWidget *window) {
        auto *other = new QLineEdit(window);
        other->setObjectName(QStringLiteral("other"));
        other->setFocus();
        auto *edit = new QLineEdit(window);
        edit->setObjectName(QStringLiteral("edit"));
        edit->move(0, 30);
        return edit;
    };
    const auto press = action(QAccessibleActionInterface::pressAction());
    const auto toggle = action(QAccessibleActionInterface::toggleAction());
    const auto showMenu = action(QAccessibleActionInterface::showMenuAction());

    QTest::newRow("push button, Press") << ControlKind{
        [](QWidget *w) { return new QPushButton(QStringLiteral("Close"), w); }, press, pressedAndDown};
    QTest::newRow("check box, Toggle") << ControlKind{
        [](QWidget *w) { return new QCheckBox(QStringLiteral("Tint"), w); }, toggle, pressedAndDown};
    QTest::newRow("check box, Press") << ControlKind{
        [](QWidget *w) { return new QCheckBox(QStringLiteral("Tint"), w); }, press, pressedAndDown};
    QTest::newRow("choice button, Toggle")
        << ControlKind{[](QWidget *w) { return new UndoableRadioButton(QStringLiteral("Across"), w); },
                       toggle, pressedAndDown};
    const auto combo = [](QWidget *w) {
        auto *box = new QComboBox(w);
        box->addItems({QStringLiteral("one"), QStringLiteral("two")});
        return box;
    };
    QTest::newRow("combo box, ShowMenu") << ControlKind{combo, showMenu, popupShown};
    QTest::newRow("form pop-up, ShowMenu")
        << ControlKind{[](QWidget *w) {
                           auto *popup = new FormPopup(w);
                           popup->addItems({QStringLiteral("Times"), QStringLiteral("Helvetica")});
                           return popup;
                       },
                       showMenu, popupShown};
    QTest::newRow("text field, SetFocus")
        << ControlKind{field, action(QAccessibleActionInterface::setFocusAction()), focusWidget};
    const auto spin = [](QWidget *w) {
        auto *box = new QSpinBox(w);
        box->setRange(0, 10);
        return box;
    };
    // Qt's spin boxes and sliders have no Increase or Decrease of their own: the bridge sets a new value.
    QTest::newRow("spin box, a new value") << ControlKind{spin, newValue(5), number};
    QTest::newRow("slider, a new value") << ControlKind{[](QWidget *w) {
                                                            auto *slider = new QSlider(Qt::Horizontal, w);
                                                            slider->setRange(0, 10);
                                                            return slider;
                                                        },
                                                        newValue(5), number};

    // Interfaces reached through the control's.
    QTest::newRow("menu bar, a menu's item, Press")
        << ControlKind{menuBar, childAction({0, 0, 0}, QAccessibleActionInterface::pressAction()), menuState};
    QTest::newRow("menu bar, a menu, ShowMenu")
        << ControlKind{menuBar, childAction({0}, QAccessibleActionInterface::showMenuAction()), menuState};
    QTest::newRow("tab bar, a tab, Press") << ControlKind{
        [](QWidget *w) {
            auto *tabs = new QTabBar(w);
            tabs->addTab(QStringLiteral("Design"));
            tabs->addTab(QStringLiteral("Fill"));
            return tabs;
        },
        childAction({1}, QAccessibleActionInterface::pressAction()),
        [](QWidget *control) {
            return QStringLiteral("tab %1").arg(static_cast<QTabBar *>(control)->currentIndex());
        }};
    const auto listRows = [](QWidget *control) {
        return selectedRows(static_cast<QAbstractItemView *>(control));
    };
    QTest::newRow("list, a row's Toggle")
        << ControlKind{listOfRows, cellAction(1, QAccessibleActionInterface::toggleAction()), listRows};
    QTest::newRow("list, a row selected")
        << ControlKind{listOfRows, rows(&QAccessibleTableInterface::selectRow, 1), listRows};
    QTest::newRow("list, a row unselected")
        << ControlKind{listOfRows, rows(&QAccessibleTableInterface::unselectRow, 0), listRows};
    // The list of a combo box lies in a pop-up window: it counts as the box's window.
    QTest::newRow("combo box's list, a row's Toggle") << ControlKind{
        combo, cellAction(1, QAccessibleActionInterface::toggleAction()),
        [](QWidget *control) { return selectedRows(static_cast<QComboBox *>(control)->view()); }};
    const auto typed = [](QWidget *w) {
        auto *field = new QLineEdit(QStringLiteral("cat"), w);
        field->setCursorPosition(0);
        return field;
    };
    QTest::newRow("text field, text set") << ControlKind{
        typed, [](QAccessibleInterface *iface) { iface->setText(QAccessible::Value, QStringLiteral("dog")); },
        textState};
    QTest::newRow("text field, text inserted")
        << ControlKind{typed,
                       [](QAccessibleInterface *iface) {
                           iface->editableTextInterface()->insertText(1, QStringLiteral("o"));
                       },
                       textState};
    QTest::newRow("text field, text deleted") << ControlKind{
        typed, [](QAccessibleInterface *iface) { iface->editableTextInterface()->deleteText(0, 1); },
        textState};
    QTest::newRow("text field, text replaced")
        << ControlKind{typed,
                       [](QAccessibleInterface *iface) {
                           iface->editableTextInterface()->replaceText(0, 3, QStringLiteral("dog"));
                       },
                       textState};
    QTest::newRow("text field, caret moved") << ControlKind{
        typed, [](QAccessibleInterface *iface) { iface->textInterface()->setCursorPosition(2); }, textState};
    QTest::newRow("text field, text selected") << ControlKind{
        typed, [](QAccessibleInterface *iface) { iface->textInterface()->setSelection(0, 0, 2); }, textState};
    QTest::newRow("text area, text inserted")
        << ControlKind{[](QWidget *w) { return new QPlainTextEdit(QStringLiteral("cat"), w); },
                       [](QAccessibleInterface *iface) {
                           iface->editableTextInterface()->insertText(0, QStringLiteral("a "));
                       },
                       textState};
}

void TestBlockedControls::controlsOfABlockedWindowDoNothing()
{
    QFETCH(ControlKind, kind);
    auto *window = new QWidget;
    window->resize(200, 100);
    QWidget *control = kind.make(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *modal = new QDialog;
    modal->setWindowModality(Qt::ApplicationModal);
    modal->show();
    QVERIFY(QTest::qWaitForWindowExposed(modal));
    QVERIFY(ModalBlocking::isBlocked(control));

    QAccessibleInterface *iface = interfaceOf(control);
    QVERIFY(iface);
    const QString before = kind.state(control);
    kind.act(iface);
    QCOMPARE(kind.state(control), before);
    QCoreApplication::processEvents();
    QCOMPARE(kind.state(control), before);

    // Unblocked, the same request acts.
    modal->hide();
    QVERIFY(!ModalBlocking::isBlocked(control));
    kind.act(interfaceOf(control));
    QTRY_VERIFY2(kind.state(control) != before, qPrintable(before));
    if (auto *box = qobject_cast<QComboBox *>(control))
        box->hidePopup();
}

// The controls whose action runs a command, each with the command on the signal the action gives.
void addCommandKinds()
{
    QTest::addColumn<CommandKind>("kind");
    QTest::newRow("tab bar, a tab's Press")
        << CommandKind{[](QWidget *w, std::function<void()> command) {
                           auto *tabs = new QTabBar(w);
                           tabs->addTab(QStringLiteral("Design"));
                           tabs->addTab(QStringLiteral("Fill"));
                           QObject::connect(tabs, &QTabBar::currentChanged, tabs, command);
                           return tabs;
                       },
                       childAction({1}, QAccessibleActionInterface::pressAction())};
    QTest::newRow("menu bar, a menu's item, Press")
        << CommandKind{[](QWidget *w, std::function<void()> command) {
                           QWidget *bar = menuBar(w);
                           QAction *item =
                               static_cast<QMenuBar *>(bar)->actions().at(0)->menu()->actions().at(0);
                           QObject::connect(item, &QAction::triggered, item, command);
                           return bar;
                       },
                       childAction({0, 0, 0}, QAccessibleActionInterface::pressAction())};
    QTest::newRow("check box, Toggle")
        << CommandKind{[](QWidget *w, std::function<void()> command) {
                           auto *box = new QCheckBox(QStringLiteral("Tint"), w);
                           QObject::connect(box, &QCheckBox::toggled, box, command);
                           return box;
                       },
                       action(QAccessibleActionInterface::toggleAction())};
    QTest::newRow("choice button, Toggle")
        << CommandKind{[](QWidget *w, std::function<void()> command) {
                           auto *button = new UndoableRadioButton(QStringLiteral("Across"), w);
                           QObject::connect(button, &QAbstractButton::clicked, button, command);
                           return button;
                       },
                       action(QAccessibleActionInterface::toggleAction())};
    QTest::newRow("list, a row's Toggle") << CommandKind{
        [](QWidget *w, std::function<void()> command) {
            auto *view = static_cast<QAbstractItemView *>(listOfRows(w));
            QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view, command);
            return view;
        },
        cellAction(1, QAccessibleActionInterface::toggleAction())};
    // Qt's own buttons already run a press later.
    QTest::newRow("push button, Press")
        << CommandKind{[](QWidget *w, std::function<void()> command) {
                           auto *button = new QPushButton(QStringLiteral("Open"), w);
                           QObject::connect(button, &QAbstractButton::clicked, button, command);
                           return button;
                       },
                       action(QAccessibleActionInterface::pressAction())};
}

void TestBlockedControls::actionsAnsweredBeforeTheyRun_data()
{
    addCommandKinds();
}

// A tool has its answer before the command runs, as a screen reader needs when the command asks a question
// that it is to read: the command runs from the event loop, once, and its question shows.
void TestBlockedControls::actionsAnsweredBeforeTheyRun()
{
    QFETCH(CommandKind, kind);
    auto *window = new QWidget;
    window->resize(300, 200);
    bool asking = false;
    int runs = 0;
    bool ranWhileAsked = false;
    bool questionShown = false;
    QWidget *control = kind.make(window, [&] {
        ++runs;
        ranWhileAsked = asking;
        // The command asks; the question answers itself once it shows.
        QDialog question(window);
        QTimer::singleShot(0, &question, [&question, &questionShown] {
            questionShown = question.isVisible();
            question.reject();
        });
        question.exec();
    });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    asking = true;
    kind.act(interfaceOf(control));
    asking = false;
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
    QVERIFY(!ranWhileAsked);
    QVERIFY(questionShown);
    QTest::qWait(200);
    QCOMPARE(runs, 1);
}

void TestBlockedControls::actionsBlockedBeforeTheyRunDoNothing_data()
{
    addCommandKinds();
}

// An action asked while the window is free runs only if the window is still free when it would run: a
// modal window that comes first blocks it, and it does not run once that has gone.
void TestBlockedControls::actionsBlockedBeforeTheyRunDoNothing()
{
    QFETCH(CommandKind, kind);
    auto *window = new QWidget;
    window->resize(300, 200);
    int runs = 0;
    QWidget *control = kind.make(window, [&runs] { ++runs; });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(!ModalBlocking::isBlocked(control));

    kind.act(interfaceOf(control));
    auto *modal = new QDialog;
    modal->setWindowModality(Qt::ApplicationModal);
    modal->show();
    QVERIFY(QTest::qWaitForWindowExposed(modal));
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0);
    modal->hide();
    // Time for a press that Qt animates to land.
    QTest::qWait(300);
    QCOMPARE(runs, 0);
}

// Actions run in the order a tool asked for them, whichever controls they go to.
void TestBlockedControls::actionsRunInTheOrderAsked()
{
    auto *window = new QWidget;
    auto *tabs = new QTabBar(window);
    for (const char *name : {"Design", "Fill", "Clues"})
        tabs->addTab(QLatin1String(name));
    QWidget *bar = menuBar(window);
    bar->move(0, 40);
    window->resize(300, 200);
    QStringList ran;
    QObject::connect(tabs, &QTabBar::currentChanged, tabs,
                     [&ran](int index) { ran << QStringLiteral("tab %1").arg(index); });
    QAction *item = static_cast<QMenuBar *>(bar)->actions().at(0)->menu()->actions().at(0);
    QObject::connect(item, &QAction::triggered, item, [&ran] { ran << QStringLiteral("New"); });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const auto tab = [&](int index) {
        childAction({index}, QAccessibleActionInterface::pressAction())(interfaceOf(tabs));
    };
    tab(2);
    childAction({0, 0, 0}, QAccessibleActionInterface::pressAction())(interfaceOf(bar));
    tab(0);
    tab(1);
    const QStringList order{QStringLiteral("tab 2"), QStringLiteral("New"), QStringLiteral("tab 0"),
                            QStringLiteral("tab 1")};
    QTRY_COMPARE(ran, order);
}

// The buttons that Qt's own interface clicks only a moment after a tool's press.
void addPressedButtons()
{
    QTest::addColumn<MakeButton>("make");
    QTest::newRow("push button") << MakeButton(
        [](QWidget *w) { return new QPushButton(QStringLiteral("Import"), w); });
    QTest::newRow("check box") << MakeButton(
        [](QWidget *w) { return new QCheckBox(QStringLiteral("Tint"), w); });
    QTest::newRow("radio button") << MakeButton(
        [](QWidget *w) { return new QRadioButton(QStringLiteral("Across"), w); });
}

void TestBlockedControls::pressesRunInTheOrderAsked_data()
{
    addPressedButtons();
}

// A button's press runs in its turn: a tab pressed after it changes only once the button has been
// clicked, and one pressed before it first.
void TestBlockedControls::pressesRunInTheOrderAsked()
{
    QFETCH(MakeButton, make);
    auto *window = new QWidget;
    auto *tabs = new QTabBar(window);
    for (const char *name : {"Design", "Fill", "Clues"})
        tabs->addTab(QLatin1String(name));
    QAbstractButton *button = make(window);
    button->move(0, 40);
    window->resize(300, 200);
    QStringList ran;
    QObject::connect(tabs, &QTabBar::currentChanged, tabs,
                     [&ran](int index) { ran << QStringLiteral("tab %1").arg(index); });
    QObject::connect(button, &QAbstractButton::clicked, button, [&ran] { ran << QStringLiteral("button"); });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const auto tab = [&](int index) {
        childAction({index}, QAccessibleActionInterface::pressAction())(interfaceOf(tabs));
    };
    tab(2);
    action(QAccessibleActionInterface::pressAction())(interfaceOf(button));
    tab(0);
    const QStringList order{QStringLiteral("tab 2"), QStringLiteral("button"), QStringLiteral("tab 0")};
    QTRY_COMPARE(ran, order);
    QTest::qWait(200);
    QCOMPARE(ran, order);
}

void TestBlockedControls::pressNotClickedUnderALaterModalWindow_data()
{
    addPressedButtons();
}

// A press that a button shows is clicked only if its window is still free when the click comes: a modal
// window that opens meanwhile (a question a key brought up, say) drops it, and it does not come once that
// has gone. The button then no longer shows it.
void TestBlockedControls::pressNotClickedUnderALaterModalWindow()
{
    QFETCH(MakeButton, make);
    auto *window = new QWidget;
    window->resize(300, 200);
    QAbstractButton *button = make(window);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, button, [&clicks] { ++clicks; });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    action(QAccessibleActionInterface::pressAction())(interfaceOf(button));
    QTRY_VERIFY2(button->isDown() || clicks > 0, "the press was not shown");
    QCOMPARE(clicks, 0);
    auto *modal = new QDialog;
    modal->setWindowModality(Qt::ApplicationModal);
    modal->show();
    QVERIFY(ModalBlocking::isBlocked(button));
    QTest::qWait(300);
    QVERIFY2(clicks == 0, "the button was clicked beneath a modal window that opened after its press");
    QVERIFY(!button->isChecked());
    QVERIFY(!button->isDown());
    modal->hide();
    QTest::qWait(300);
    QCOMPARE(clicks, 0);
    QVERIFY(!button->isChecked());
}

void TestBlockedControls::readingsAreQtsOwn()
{
    auto *window = new QWidget;
    auto *close = new QPushButton(QStringLiteral("&Close"), window);
    auto *tint = new QCheckBox(QStringLiteral("Tint"), window);
    tint->setChecked(true);
    auto *field = new QLineEdit(QStringLiteral("typed"), window);
    auto *popup = new FormPopup(window);
    popup->setAccessibleName(QStringLiteral("Font"));
    popup->addItems({QStringLiteral("Times"), QStringLiteral("Helvetica")});
    auto *spin = new QSpinBox(window);
    spin->setValue(7);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *modal = new QDialog;
    modal->setWindowModality(Qt::ApplicationModal);
    modal->show();
    QVERIFY(QTest::qWaitForWindowExposed(modal));

    // Blocked or not, a tool reads what Qt and the program's own interfaces give.
    QAccessibleInterface *button = interfaceOf(close);
    QCOMPARE(button->object(), close);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Close"));
    QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(button->parent()->object(), window);
    QCOMPARE(interfaceOf(window)->indexOfChild(button), window->children().indexOf(close));

    QAccessibleInterface *check = interfaceOf(tint);
    QCOMPARE(check->role(), QAccessible::CheckBox);
    QVERIFY(check->state().checked);
    QVERIFY(check->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    QAccessibleInterface *edit = interfaceOf(field);
    QCOMPARE(edit->role(), QAccessible::EditableText);
    QVERIFY(edit->textInterface());
    QCOMPARE(edit->textInterface()->text(0, 5), QStringLiteral("typed"));
    QVERIFY(edit->editableTextInterface());

    // The program's own pop-up interface, under the rule.
    QAccessibleInterface *menu = interfaceOf(popup);
    QCOMPARE(menu->role(), QAccessible::ComboBox);
    QCOMPARE(menu->text(QAccessible::Name), QStringLiteral("Font"));
    QCOMPARE(menu->text(QAccessible::Value), QStringLiteral("Times"));
    QCOMPARE(menu->actionInterface()->actionNames(),
             QStringList(
                 {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()}));
    QCOMPARE(menu->child(0)->object(), popup->view());

    QAccessibleInterface *number = interfaceOf(spin);
    QCOMPARE(number->role(), QAccessible::SpinBox);
    QCOMPARE(number->valueInterface()->currentValue().toInt(), 7);
    QCOMPARE(number->valueInterface()->maximumValue().toInt(), 99);

    // One interface per widget, asked again.
    QCOMPARE(interfaceOf(close), button);
}

void TestBlockedControls::qtAsksTheLastFactoryFirst()
{
    // The rule depends on this: of two factories that answer for a class, the one installed last wins.
    QAccessible::installFactory(graphicFactory);
    QAccessible::installFactory(chartFactory);
    auto *first = new Probe;
    QCOMPARE(interfaceOf(first)->role(), QAccessible::Chart);
    QAccessible::removeFactory(chartFactory);
    QAccessible::removeFactory(graphicFactory);
    QAccessible::installFactory(chartFactory);
    QAccessible::installFactory(graphicFactory);
    auto *second = new Probe;
    QCOMPARE(interfaceOf(second)->role(), QAccessible::Graphic);
    QAccessible::removeFactory(chartFactory);
    QAccessible::removeFactory(graphicFactory);
    delete first;
    delete second;
}

void TestBlockedControls::programFactoriesAreRuledToo()
{
    // Installed after the rule, through it: the program's interface is kept, and blocked alike.
    AccessibleControls::installFactory(graphicFactory);
    auto *window = new QWidget;
    auto *probe = new Probe;
    probe->setParent(window);
    probe->setFocusPolicy(Qt::StrongFocus);
    auto *other = new QLineEdit(window);
    other->setFocus();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *modal = new QDialog;
    modal->setWindowModality(Qt::ApplicationModal);
    modal->show();
    QVERIFY(QTest::qWaitForWindowExposed(modal));

    QAccessibleInterface *iface = interfaceOf(probe);
    QCOMPARE(iface->role(), QAccessible::Graphic);
    iface->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(window->focusWidget(), other);
    modal->hide();
    iface->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_COMPARE(window->focusWidget(), probe);
    QAccessible::removeFactory(graphicFactory);
}

void TestBlockedControls::interfacesGoWithTheirWidget()
{
    AccessibleControls::installFactory(countedFactory);
    for (int round = 0; round < 3; ++round) {
        auto *probe = new CountedProbe;
        QAccessibleInterface *iface = interfaceOf(probe);
        QCOMPARE(iface->role(), QAccessible::Animation);
        QCOMPARE(CountedInterface::alive, 1);
        const QAccessible::Id id = QAccessible::uniqueId(iface);
        QCOMPARE(QAccessible::accessibleInterface(id), iface);
        delete probe;
        QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
        QCOMPARE(CountedInterface::alive, 0);
    }
    // Widgets the application's end finds still there: Qt's cache, emptied then, deletes their interfaces
    // in no set order, the own one before or after the one that wraps it.
    for (int kept = 0; kept < 20; ++kept) {
        auto *window = new QWidget;
        window->setObjectName(QStringLiteral("kept to the end"));
        QVERIFY(interfaceOf(new QPushButton(QStringLiteral("Kept"), window)));
        auto *probe = new CountedProbe;
        probe->setParent(window);
        QVERIFY(interfaceOf(probe));
        QVERIFY(interfaceOf(window));
    }
    QAccessible::removeFactory(countedFactory);
}

void TestBlockedControls::interfacesReachedThroughAControlGoWithIt()
{
    auto *window = new QWidget;
    auto *view = new QListView(window);
    auto *model =
        new QStringListModel({QStringLiteral("cat"), QStringLiteral("dog"), QStringLiteral("emu")}, view);
    view->setModel(model);
    auto *tabs = new QTabBar(window);
    tabs->addTab(QStringLiteral("Design"));
    tabs->move(0, 120);
    window->resize(200, 160);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // A cell is read through the list as Qt gives it, and is one interface, found again.
    QAccessibleInterface *list = interfaceOf(view);
    QAccessibleInterface *emu = list->tableInterface()->cellAt(2, 0);
    QVERIFY(emu);
    QCOMPARE(emu->text(QAccessible::Name), QStringLiteral("emu"));
    QCOMPARE(emu->role(), QAccessible::ListItem);
    QCOMPARE(emu->parent(), list);
    QCOMPARE(list->child(2), emu);
    QCOMPARE(list->indexOfChild(emu), 2);
    QCOMPARE(emu->tableCellInterface()->table(), list);
    const QAccessible::Id emuId = QAccessible::uniqueId(emu);
    QCOMPARE(QAccessible::accessibleInterface(emuId), emu);

    // The rows replaced, as Qt tells a list's interface while a tool is active: Qt deletes the cells.
    // A cell's wrapper then answers as an invalid interface, never asking the deleted one, and goes.
    model->setStringList({QStringLiteral("owl")});
    QAccessibleTableModelChangeEvent reset(view, QAccessibleTableModelChangeEvent::ModelReset);
    list->tableInterface()->modelChange(&reset);
    QVERIFY(!emu->isValid());
    QCOMPARE(emu->text(QAccessible::Name), QString());
    QCOMPARE(emu->parent(), nullptr);
    QVERIFY(emu->state().invalid);
    QCOMPARE(emu->actionInterface(), nullptr);
    QCoreApplication::processEvents();
    QCOMPARE(QAccessible::accessibleInterface(emuId), nullptr);
    QAccessibleInterface *owl = list->tableInterface()->cellAt(0, 0);
    QCOMPARE(owl->text(QAccessible::Name), QStringLiteral("owl"));

    // A tab, and the cells left, go with their control.
    QAccessibleInterface *tab = interfaceOf(tabs)->child(0);
    QCOMPARE(tab->text(QAccessible::Name), QStringLiteral("Design"));
    const QAccessible::Id tabId = QAccessible::uniqueId(tab);
    const QAccessible::Id owlId = QAccessible::uniqueId(owl);
    delete view;
    delete tabs;
    QCoreApplication::processEvents();
    QCOMPARE(QAccessible::accessibleInterface(owlId), nullptr);
    QCOMPARE(QAccessible::accessibleInterface(tabId), nullptr);
}

// Qt deletes an interface without an object (a cell) and may make the next one at the same address: that
// one is read through a wrapper of its own, never through the gone one's wrapper.
void TestBlockedControls::interfaceWhereAGoneOneWasGetsItsOwnWrapper()
{
    AccessibleControls::installFactory(cellHolderFactory);
    auto *holder = new CellHolder;
    StoredCell *first = holder->make(QStringLiteral("first"));
    QAccessibleInterface *read = interfaceOf(holder)->child(0);
    QVERIFY(read && read != first);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("first"));
    QCOMPARE(interfaceOf(holder)->child(0), read);

    holder->drop();
    QVERIFY(!read->isValid());
    StoredCell *second = holder->make(QStringLiteral("second"));
    QCOMPARE(second, first);
    QAccessibleInterface *readAgain = interfaceOf(holder)->child(0);
    QVERIFY(readAgain != read);
    QVERIFY(readAgain->isValid());
    QCOMPARE(readAgain->text(QAccessible::Name), QStringLiteral("second"));
    QCOMPARE(interfaceOf(holder)->child(0), readAgain);

    delete holder;
    QCoreApplication::processEvents();
    QAccessible::removeFactory(cellHolderFactory);
}

void TestBlockedControls::readOnlyTextsTakeNoEdit_data()
{
    QTest::addColumn<ReadOnlyKind>("kind");
    QTest::addColumn<TextEdit>("edit");
    const ReadOnlyKind field{[](QWidget *w) { return new QLineEdit(QStringLiteral("cat"), w); },
                             [](QWidget *c, bool on) { static_cast<QLineEdit *>(c)->setReadOnly(on); },
                             [](QWidget *c) { return static_cast<QLineEdit *>(c)->text(); }};
    const ReadOnlyKind area{[](QWidget *w) { return new QPlainTextEdit(QStringLiteral("cat"), w); },
                            [](QWidget *c, bool on) { static_cast<QPlainTextEdit *>(c)->setReadOnly(on); },
                            [](QWidget *c) { return static_cast<QPlainTextEdit *>(c)->toPlainText(); }};
    // As the fill page's help text is made: read-only, taking neither the focus nor the mouse.
    const ReadOnlyKind help{[](QWidget *w) {
                                auto *text = new QTextEdit(w);
                                text->setPlainText(QStringLiteral("cat"));
                                text->setFocusPolicy(Qt::NoFocus);
                                text->setTextInteractionFlags(Qt::NoTextInteraction);
                                return text;
                            },
                            [](QWidget *c, bool on) { static_cast<QTextEdit *>(c)->setReadOnly(on); },
                            [](QWidget *c) { return static_cast<QTextEdit *>(c)->toPlainText(); }};
    const QList<std::pair<const char *, TextEdit>> edits{
        {"text set", [](QAccessibleInterface *i) { i->setText(QAccessible::Value, QStringLiteral("dog")); }},
        {"text inserted",
         [](QAccessibleInterface *i) { i->editableTextInterface()->insertText(1, QStringLiteral("o")); }},
        {"text deleted", [](QAccessibleInterface *i) { i->editableTextInterface()->deleteText(0, 1); }},
        {"text replaced",
         [](QAccessibleInterface *i) {
             i->editableTextInterface()->replaceText(0, 3, QStringLiteral("dog"));
         }},
    };
    for (const auto &[name, kind] :
         {std::pair("text field", field), std::pair("text area", area), std::pair("help text", help)})
        for (const auto &[what, edit] : edits)
            QTest::addRow("%s, %s", name, what) << kind << edit;
}

// A read-only text takes no edit from a tool, as it takes none from the keyboard; made editable, it takes
// the same edit.
void TestBlockedControls::readOnlyTextsTakeNoEdit()
{
    QFETCH(ReadOnlyKind, kind);
    QFETCH(TextEdit, edit);
    auto *window = new QWidget;
    QWidget *control = kind.make(window);
    kind.setReadOnly(control, true);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QAccessibleInterface *iface = interfaceOf(control);
    QVERIFY(iface->state().readOnly);
    edit(iface);
    QCoreApplication::processEvents();
    QCOMPARE(kind.text(control), QStringLiteral("cat"));
    QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()),
             QStringLiteral("cat"));

    kind.setReadOnly(control, false);
    edit(interfaceOf(control));
    QVERIFY(kind.text(control) != QLatin1String("cat"));
}

// A view left to the library that made it keeps the library's interfaces: reached through the rule's, the
// view's interface is the library's own class, which the library may cast it to, and the page's node is
// the one the library made; the library replaces and deletes its nodes itself.
void TestBlockedControls::libraryInterfacesStayAsItMadeThem()
{
    // As Qt WebEngine installs its factory: straight into Qt, after the rule.
    QAccessible::installFactory(libraryFactory);
    auto *window = new QWidget;
    auto *pane = new QWidget(window);
    auto *view = new LibraryView;
    AccessibleControls::leaveToItsMaker(view);
    view->setParent(pane);
    view->page = WithoutTypeInformation::makeNode(view);
    // The library's own widget within the view, which Qt gives its interface.
    auto *inner = new QWidget(view);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QAccessibleInterface *paneInterface = interfaceOf(pane);
    QAccessibleInterface *viewInterface = paneInterface->child(0);
    QVERIFY(dynamic_cast<LibraryViewAccessible *>(viewInterface));
    QCOMPARE(interfaceOf(view), viewInterface);
    QCOMPARE(viewInterface->parent(), paneInterface);
    QCOMPARE(paneInterface->indexOfChild(viewInterface), 0);
    QAccessibleInterface *page = viewInterface->child(0);
    QCOMPARE(page, view->page);
    QCOMPARE(page->text(QAccessible::Name), QStringLiteral("Page"));
    QCOMPARE(page->parent(), viewInterface);
    QCOMPARE(QAccessible::queryAccessibleInterface(page->object()), page);
    QAccessibleInterface *innerInterface = interfaceOf(inner);
    QVERIFY(dynamic_cast<QAccessibleWidget *>(innerInterface));
    QCOMPARE(innerInterface->parent(), viewInterface);
    // The pane's own interface is still the rule's.
    QVERIFY(!dynamic_cast<QAccessibleWidget *>(paneInterface));

    WithoutTypeInformation::deleteNode(view->page);
    view->page = WithoutTypeInformation::makeNode(view);
    QCOMPARE(WithoutTypeInformation::nodesAlive(), 1);
    QCOMPARE(paneInterface->child(0)->child(0), view->page);
    QCOMPARE(view->page->text(QAccessible::Name), QStringLiteral("Page"));
    delete window;
    QCoreApplication::processEvents();
    QCOMPARE(WithoutTypeInformation::nodesAlive(), 0);
    QAccessible::removeFactory(libraryFactory);
}

// An interface of a class built without run-time type information, reached through the rule's (the view
// left to the rule here), is read as it is: the rule never asks its type.
void TestBlockedControls::interfaceWithoutTypeInformationIsRead()
{
    QAccessible::installFactory(libraryFactory);
    auto *window = new QWidget;
    auto *view = new LibraryView;
    view->setParent(window);
    view->page = WithoutTypeInformation::makeNode(view);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QAccessibleInterface *page = interfaceOf(window)->child(0)->child(0);
    QVERIFY(page);
    QCOMPARE(page->text(QAccessible::Name), QStringLiteral("Page"));
    QCOMPARE(page->role(), QAccessible::WebDocument);
    QCOMPARE(interfaceOf(view)->indexOfChild(page), 0);
    // Deleted by the library, it is never asked again.
    WithoutTypeInformation::deleteNode(view->page);
    view->page = nullptr;
    QVERIFY(!page->isValid());
    QCOMPARE(page->text(QAccessible::Name), QString());
    QCOMPARE(WithoutTypeInformation::nodesAlive(), 0);
    delete window;
    QCoreApplication::processEvents();
    QAccessible::removeFactory(libraryFactory);
}

QTEST_MAIN(TestBlockedControls)
#include "tst_blocked_controls.moc"
