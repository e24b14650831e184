/*
 * Builds and runs the online dictionary drawer. The constructor makes a web pane, a copy button, a
 * service label, up and down arrows, a close button and a help button, and placeControls puts them
 * in place for the drawer's size, again on every resize. Event_Open, handed to the single-window
 * holder along with the constructor, reads each service's prefix into URL, goes back to service 1
 * and sets Globals::looking_online, which closing clears. The arrows go through switchService,
 * which relabels the drawer and reloads Globals::url_word at the new service, and the copy button
 * writes the page's selection into the clue list row of that word.
 */
#include "clues/OnlineDictionaryWindow.h"

#include "clues/ClueListBox.h"
#include "clues/ClueLists.h"
#include "clues/CluesWindow.h"
#include "clues/WebPane.h"
#include "framework/FormControls.h"
#include "framework/FormFonts.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/MenuRouter.h"
#include "framework/Prompts.h"
#include "framework/SingleWindow.h"
#include "framework/UpDownArrows.h"
#include "model/Globals.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// The program's one drawer, held in a function-local static that is built on the first call.
SingleWindow<OnlineDictionaryWindow> &onlineDictionaryWindow()
{
    static SingleWindow<OnlineDictionaryWindow> window;
    return window;
}

} // namespace

// The drawer is sized to the design size before CreateControls, so placeControls, run at its end,
// gets dx and dy of 0 and every control lands at its design position.
OnlineDictionaryWindow::OnlineDictionaryWindow(QWidget *cluesWindow) : Drawer(cluesWindow)
{
    setWindowTitle(title);
    // Where the drawer must cover part of the clue window, it leaves the clue list in view.
    if (auto *clues = qobject_cast<CluesWindow *>(cluesWindow))
        setKeepClear(clues->clue_listbox);
    // The design size is also the smallest size, so dx and dy in placeControls are never negative.
    setMinimumSize(designWidth, designHeight);
    resize(designWidth, designHeight);
    CreateControls();
}

void OnlineDictionaryWindow::CreateControls()
{
    // The web view loads here, the first time a drawer opens; placeControls gives every control its place
    // for the drawer's size.
    HTMLViewer1 = FormControls::create<WebPane>(this, "HTMLViewer1", QRect());
    // Only a load that got no answer raises loadFailed; an HTTP error page is shown with no
    // message.
    connect(HTMLViewer1, &WebPane::loadFailed, this, &OnlineDictionaryWindow::HTMLViewer1_Error);
    // view() is null when the web module could not be loaded; the pane then shows its reason line,
    // and every later call on the pane does nothing.
    if (WebView *view = HTMLViewer1->view())
        view->widget()->setAccessibleName(QStringLiteral("Online Dictionary Page"));

    PushButton2 = FormControls::create<QPushButton>(this, "PushButton2", QRect(),
                                                    QStringLiteral("Copy and Paste as Clue"));
    connect(PushButton2, &QPushButton::clicked, this, &OnlineDictionaryWindow::PushButton2_Action);

    // Starts at service 1, matching URLIndex's initial value and the reset in Event_Open.
    dictionary_number =
        FormControls::create<QLabel>(this, "dictionary_number", QRect(), OnlineDictionary::serviceLabel(1));
    FormFonts::setPixelSize(dictionary_number, 11);

    // The up arrow steps to the next service and the down arrow to the previous one; both stop at
    // the ends.
    UpDownArrows1 = FormControls::create<UpDownArrows>(this, "UpDownArrows1", QRect());
    UpDownArrows1->setAccessibleName(QStringLiteral("Next or Previous Online Dictionary"));
    connect(UpDownArrows1, &UpDownArrows::up, this, &OnlineDictionaryWindow::UpDownArrows1_Up);
    connect(UpDownArrows1, &UpDownArrows::down, this, &OnlineDictionaryWindow::UpDownArrows1_Down);

    PushButton1 = FormControls::create<QPushButton>(this, "PushButton1", QRect(), QStringLiteral("Close"));
    connect(PushButton1, &QPushButton::clicked, this, &OnlineDictionaryWindow::PushButton1_Action);

    helpButton1 = FormControls::create<HelpButton>(this, "helpButton1", QRect());
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
    helpButton1->setAnchor(QStringLiteral("importingFromTheNetAnchor"));

    // With no current MenuRouter this binds nothing, and the page gets no Edit menu commands.
    HTMLViewer1_Open();
    placeControls();
}

void OnlineDictionaryWindow::placeControls()
{
    // Offsets from the design size: a drawer 705 wide gives dx = 100, so the page grows to 665
    // wide and the Close button moves to x = 563, while the copy button, label and arrows keep
    // their x.
    const int dx = width() - designWidth;
    const int dy = height() - designHeight;
    HTMLViewer1->setGeometry(20, 22, 565 + dx, 413 + dy);
    PushButton2->setGeometry(20, 447 + dy, 168, 20);
    dictionary_number->setGeometry(200, 448 + dy, 235, 20);
    UpDownArrows1->setGeometry(438, 448 + dy, 13, 23);
    PushButton1->setGeometry(463 + dx, 448 + dy, 80, 20);
    // move, not setGeometry, so the help button keeps its own size.
    helpButton1->move(562, 445 + dy);
}

void OnlineDictionaryWindow::HTMLViewer1_Open()
{
    // The Edit menu's text commands act on the page while it has the focus.
    MenuRouter *router = MenuRouter::current();
    if (!router)
        return;
    const QList<std::pair<QString, WebView::Action>> commands = {
        {QStringLiteral("EditCut"), WebView::Action::Cut},
        {QStringLiteral("EditCopy"), WebView::Action::Copy},
        {QStringLiteral("EditPaste"), WebView::Action::Paste},
        {QStringLiteral("EditSelectAll"), WebView::Action::SelectAll},
    };
    for (const auto &[name, action] : commands)
        router->bind(HTMLViewer1, name, [this, action = action] {
            HTMLViewer1->triggerPageAction(action);
            return true;
        });
    // A page has no clear command of its own: it deletes the selection where the page takes typing.
    router->bind(HTMLViewer1, QStringLiteral("EditClear"), [this] {
        // execCommand('delete') removes a selection only in an editable part of the page;
        // elsewhere it does nothing.
        HTMLViewer1->runJavaScript(QStringLiteral("document.execCommand('delete')"));
        return true;
    });
}

// The code and description are ignored: every failed load shows the same fixed message.
void OnlineDictionaryWindow::HTMLViewer1_Error(int /*code*/, const QString & /*description*/)
{
    Prompts::current().message(this, errorMessage);
}

void OnlineDictionaryWindow::Event_Open()
{
    // Height follows the clue window less 40, never below the design height: a clue window 600
    // tall gives 560, one 400 tall gives 485. The width is kept.
    if (CluesWindow *clues = open_clues_window())
        resize(width(), qMax(designHeight, clues->height() - 40));
    // Prefixes are read at each opening, so a source set with setPrefixSource takes effect the
    // next time the drawer opens.
    for (int service = 1; service <= OnlineDictionary::services; ++service)
        URL[service] = OnlineDictionary::prefix(service);
    URLIndex = 1;
    Globals::looking_online = true;
}

void OnlineDictionaryWindow::Event_Close()
{
    Globals::looking_online = false;
}

// An invalid prefix, or a word "." or ".." after a path ending in "/", gives an empty QUrl here,
// which show_URL passes on as it is.
QUrl OnlineDictionaryWindow::addressOf(const QString &word) const
{
    return OnlineDictionary::address(URL.at(URLIndex), word);
}

void OnlineDictionaryWindow::show_URL(const QString &word)
{
    HTMLViewer1->load(addressOf(word));
}

void OnlineDictionaryWindow::switchService(int service)
{
    // Callers pass only 1 to 4, which keeps URL.at from throwing; the label changes before the
    // reload, so it names the service being loaded.
    URLIndex = service;
    dictionary_number->setText(OnlineDictionary::serviceLabel(URLIndex));
    // Reloads the last word looked up, held in Globals::url_word.
    show_URL(Globals::url_word);
}

void OnlineDictionaryWindow::UpDownArrows1_Up()
{
    // At service 4 the up arrow does nothing: there is no wrapping around.
    if (URLIndex < OnlineDictionary::services)
        switchService(URLIndex + 1);
}

void OnlineDictionaryWindow::UpDownArrows1_Down()
{
    if (URLIndex > 1)
        switchService(URLIndex - 1);
}

void OnlineDictionaryWindow::PushButton2_Action()
{
    // Nothing happens without a selection, and without a view selectedText is always empty.
    const QString selection = HTMLViewer1->selectedText();
    if (selection.isEmpty())
        return;
    // For example, a selection "to run fast" becomes "To run fast", on the clipboard and in the
    // list.
    const QString clue = OnlineDictionary::asClue(selection);
    // The clipboard gets the clue even when no clue row is found below.
    QGuiApplication::clipboard()->setText(clue);
    CluesWindow *clues = open_clues_window();
    if (!clues)
        return;
    // The row of the word shown: the list may have been sorted or refilled since the lookup.
    const int row = clues->rowOfWord(Globals::url_word, clues->clue_row);
    // A negative row means the word is no longer in the list; the clue then stays only on the
    // clipboard.
    if (row < 0)
        return;
    // Column 1 takes the clue; the document is marked changed and the empty clues recounted only
    // after a write.
    clues->clue_listbox->setCell(row, 1, clue);
    ClueLists::markDocumentChanged();
    clues->count_empty_clues();
}

void OnlineDictionaryWindow::PushButton1_Action()
{
    close();
}

// Event_Close runs only when the base accepts the close, so a refused close leaves looking_online
// set.
void OnlineDictionaryWindow::closeEvent(QCloseEvent *event)
{
    Drawer::closeEvent(event);
    if (event->isAccepted())
        Event_Close();
}

// Controls are placed again after the base has handled the resize, from the new width and height.
void OnlineDictionaryWindow::resizeEvent(QResizeEvent *event)
{
    Drawer::resizeEvent(event);
    placeControls();
}

// Unlike online_dictionary_window, this never creates a drawer.
OnlineDictionaryWindow *open_online_dictionary_window()
{
    return onlineDictionaryWindow().open();
}

OnlineDictionaryWindow *online_dictionary_window()
{
    // The first lambda builds the drawer with clue_window() as its parent; the second runs
    // Event_Open on it.
    return onlineDictionaryWindow().get([] { return new OnlineDictionaryWindow(clues_window()); },
                                        [](OnlineDictionaryWindow *window) { window->Event_Open(); });
}

// looking_online is cleared even when no drawer was open, and again after close() has run
// Event_Close.
void close_online_dictionary_window()
{
    if (OnlineDictionaryWindow *window = open_online_dictionary_window())
        window->close();
    Globals::looking_online = false;
}
