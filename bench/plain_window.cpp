// The floor for start-up: a Qt Widgets main window with a menu bar and nothing of the program, started
// and timed as bench_startup times the program. Prints the milliseconds from main to the window being
// exposed, then, 1.5 s later, the resident memory in kB.
//
// With --dictionary <word list>, the start-up floor that does the program's required work before its
// window: the file read whole and decoded from MacRoman into one text with Qt's own calls (QFile::readAll,
// QStringDecoder), nothing more, before the window is made. The window's title then ends in the number
// of characters decoded, so that whoever starts it can see that the whole file was decoded.
//
// With --offer <word list>, the floor for opening a window from a command: Ctrl+Shift+D shows a
// window-modal message box with two buttons (Escape answers the second), then a window titled "Plain
// Maintenance" of the maintenance window's size, with a QListView of the list's words where the
// maintenance window has its dictionary list. The words are read and decoded at start-up, as the program
// reads its dictionary; with --read as well, only after the answer. The file's words are ASCII, on
// which MacRoman and Latin-1 agree.
//
// With --clue-rows <settings> <clue file>, the floor of the Clues window's steps, in plain Qt widgets laid
// out where the program's are (the settings file's lines, "name value", give the places; see
// RowsSettings): a window "Plain Rows" whose button makes and opens "Plain Clues", a QTableView of the
// crossword's rows, the first with the clue of the file; buttons in it read the clue library's files
// (plistEntries) and show, in a window "Plain Import", the rows of the words without a clue or the first
// two clues of each word; a press on the first clue's cell puts a plain QPlainTextEdit over it, wrapping
// anywhere, in the list's font, keeping its glyphs, showing the clue with the focus in it, and writes its
// text to <clue file>.out (UTF-8) on Return, which closes it.
#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStringDecoder>
#include <QStringListModel>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

QStringList wordsOf(const QString &path)
{
    QStringList words = QString::fromLatin1(bench::fileBytes(path)).split(QLatin1Char('\r'));
    // The line end after the last word opens no other line.
    if (!words.isEmpty() && words.constLast().isEmpty())
        words.removeLast();
    return words;
}

// The rectangle of "x,y,width,height"; empty when the text is not four numbers.
QRect rectOf(const QString &text)
{
    const QStringList numbers = text.split(QLatin1Char(','));
    if (numbers.size() != 4)
        return {};
    return QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
}

// Return writes the field's text beside the clue's file and goes no further.
class ReturnWrites : public QObject
{
public:
    ReturnWrites(QPlainTextEdit *field, QString path)
        : QObject(field), m_field(field), m_path(std::move(path))
    {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Return)
            return false;
        QFile out(m_path);
        const QByteArray bytes = m_field->toPlainText().toUtf8();
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            std::fprintf(stderr, "%s could not be written\n", qPrintable(m_path));
        return true;
    }

private:
    QPlainTextEdit *m_field;
    QString m_path;
};

// Return in the field deletes it once the key has been handled; the filters installed before this one
// still see the key.
class ReturnCloses : public QObject
{
public:
    explicit ReturnCloses(QPlainTextEdit *field) : QObject(field), m_field(field) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
            m_field->deleteLater();
        return false;
    }

private:
    QPlainTextEdit *m_field;
};

// Where the windows of --clue-rows put things, and what the list shows, from a file of lines "name value":
// "clues" and "drawer" the windows' sizes (width,height); "display" (in "Plain Rows"), "list", "field",
// "import", "alternate" and "drawerList" rectangles (x,y,width,height) in the windows; "wordColumn" and
// "rowHeight" numbers; "font" as QFont::toString() gives it; "library" the path of one of the clue library's
// files, once for each in its order; "row" a word, a tab and its clue, "longRow" a word whose clue is the
// clue file's.
struct RowsSettings
{
    QSize clues;
    QSize drawer;
    QRect display;
    QRect list;
    QRect field;
    QRect importButton;
    QRect alternateButton;
    QRect drawerList;
    int wordColumn = 0;
    int rowHeight = 0;
    QFont font;
    QStringList library;
    QList<QStringList> rows;
};

std::optional<RowsSettings> rowsSettingsOf(const QString &path, const QString &clue)
{
    RowsSettings settings;
    bool fontRead = false;
    const auto sizeOf = [](const QString &text) {
        const QStringList numbers = text.split(QLatin1Char(','));
        return numbers.size() == 2 ? QSize(numbers[0].toInt(), numbers[1].toInt()) : QSize();
    };
    for (const QString &line : QString::fromUtf8(bench::fileBytes(path)).split(QLatin1Char('\n'))) {
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString name = line.left(space);
        const QString value = space < 0 ? QString() : line.mid(space + 1);
        if (name == QLatin1String("clues"))
            settings.clues = sizeOf(value);
        else if (name == QLatin1String("drawer"))
            settings.drawer = sizeOf(value);
        else if (name == QLatin1String("display"))
            settings.display = rectOf(value);
        else if (name == QLatin1String("list"))
            settings.list = rectOf(value);
        else if (name == QLatin1String("field"))
            settings.field = rectOf(value);
        else if (name == QLatin1String("import"))
            settings.importButton = rectOf(value);
        else if (name == QLatin1String("alternate"))
            settings.alternateButton = rectOf(value);
        else if (name == QLatin1String("drawerList"))
            settings.drawerList = rectOf(value);
        else if (name == QLatin1String("wordColumn"))
            settings.wordColumn = value.toInt();
        else if (name == QLatin1String("rowHeight"))
            settings.rowHeight = value.toInt();
        else if (name == QLatin1String("font"))
            fontRead = settings.font.fromString(value);
        else if (name == QLatin1String("library"))
            settings.library.append(value);
        else if (name == QLatin1String("row"))
            settings.rows.append(value.split(QLatin1Char('\t')).mid(0, 2));
        else if (name == QLatin1String("longRow"))
            settings.rows.append({value, clue});
    }
    const bool complete =
        fontRead && !settings.clues.isEmpty() && !settings.drawer.isEmpty() && !settings.display.isEmpty() &&
        !settings.list.isEmpty() && !settings.field.isEmpty() && !settings.importButton.isEmpty() &&
        !settings.alternateButton.isEmpty() && !settings.drawerList.isEmpty() && settings.wordColumn > 0 &&
        settings.rowHeight > 0 && !settings.library.isEmpty() && !settings.rows.isEmpty() &&
        std::all_of(settings.rows.begin(), settings.rows.end(),
                    [](const QStringList &row) { return row.size() == 2; });
    return complete ? std::optional<RowsSettings>(settings) : std::nullopt;
}

// A cell shows the start of its text: Qt's item drawing lays out the whole of a cell's text to elide it,
// at every paint (seconds for a clue of 1,048,576 characters), so each row holds the start of its clue,
// far more than a cell can show, and draws as the whole clue would.
constexpr qsizetype shownStart = 1024;

// A table of rows of a word and a clue, without headers or frame, so that its viewport lies where `place`
// says.
QTableView *rowsTable(QWidget *parent, const RowsSettings &settings, const QRect &place)
{
    auto *table = new QTableView(parent);
    table->setModel(new QStandardItemModel(0, 2, table));
    table->setFrameShape(QFrame::NoFrame);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(settings.rowHeight);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, settings.wordColumn);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFont(settings.font);
    table->setGeometry(place);
    return table;
}

void showRows(QTableView *table, const QList<QStringList> &rows)
{
    auto *model = static_cast<QStandardItemModel *>(table->model());
    model->setRowCount(0);
    for (const QStringList &row : rows)
        model->appendRow({new QStandardItem(row.at(0)), new QStandardItem(row.at(1).left(shownStart))});
}

// The text of an XML element with its entities put back: the five named ones and &#13;, in one pass
// (QByteArray::replace moves the rest of the text at each one).
QString unescaped(QByteArrayView text)
{
    static const std::pair<QByteArrayView, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&#13;", '\r'}};
    QByteArray plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = text.indexOf('&', i);
        plain += text.sliced(i, (at < 0 ? text.size() : at) - i);
        if (at < 0)
            break;
        const QByteArrayView rest = text.sliced(at);
        const auto entity = std::find_if(std::begin(entities), std::end(entities),
                                         [rest](const auto &e) { return rest.startsWith(e.first); });
        plain += entity == std::end(entities) ? '&' : entity->second;
        i = at + (entity == std::end(entities) ? 1 : entity->first.size());
    }
    return QString::fromUtf8(plain);
}

// The entries of a property list of strings, as little as reads one: each <key> and the text of the
// <string> after it, entities put back. (QXmlStreamReader takes seconds over the 2,097,152 entities of a
// clue of '&'.)
QHash<QString, QString> plistEntries(const QByteArray &text)
{
    const auto between = [&text](QByteArrayView open, QByteArrayView close, qsizetype &from) {
        const qsizetype start = text.indexOf(open, from);
        const qsizetype end = start < 0 ? -1 : text.indexOf(close, start + open.size());
        if (end < 0) {
            from = -1;
            return QByteArrayView();
        }
        from = end + close.size();
        return QByteArrayView(text).sliced(start + open.size(), end - start - open.size());
    };
    QHash<QString, QString> entries;
    for (qsizetype at = 0;;) {
        const QByteArrayView key = between("<key>", "</key>", at);
        const QByteArrayView value = at < 0 ? QByteArrayView() : between("<string>", "</string>", at);
        if (at < 0)
            return entries;
        entries.insert(unescaped(key), unescaped(value));
    }
}

// The clue library's files, each a map of word to clue; empty maps for a file that cannot be read.
QList<QHash<QString, QString>> readLibrary(const QStringList &paths)
{
    QList<QHash<QString, QString>> files;
    for (const QString &path : paths)
        files.append(plistEntries(bench::fileBytes(path)));
    return files;
}

class RowsWindow : public QWidget
{
public:
    RowsWindow(RowsSettings settings, QString clue, QString outPath)
        : m_settings(std::move(settings)), m_clue(std::move(clue)), m_outPath(std::move(outPath))
    {
        setWindowTitle(QStringLiteral("Plain Clues"));
        resize(m_settings.clues);
        m_table = rowsTable(this, m_settings, m_settings.list);
        showRows(m_table, m_settings.rows);
        // Opened by the press, as a press on a clue's cell opens the program's editor: the second click of
        // a double-click then goes to the field. Opened by the double-click, the field lays the clue out
        // after the table has painted the first click, a picture that stays for as long as that takes.
        QObject::connect(m_table, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
            if (index.row() == 0 && index.column() == 1)
                openField();
        });
        auto *importButton = new QPushButton(QStringLiteral("Import Clues"), this);
        importButton->setGeometry(m_settings.importButton);
        QObject::connect(importButton, &QPushButton::clicked, this, [this] { showDrawer(importRows()); });
        auto *alternateButton = new QPushButton(QStringLiteral("Alternate Clues"), this);
        alternateButton->setGeometry(m_settings.alternateButton);
        QObject::connect(alternateButton, &QPushButton::clicked, this,
                         [this] { showDrawer(alternateRows()); });
        m_drawer.setWindowTitle(QStringLiteral("Plain Import"));
        m_drawer.resize(m_settings.drawer);
        m_drawerTable = rowsTable(&m_drawer, m_settings, m_settings.drawerList);
    }

private:
    // The rows of the words without a clue, one for each file that has a clue for the word.
    QList<QStringList> importRows() const
    {
        const QList<QHash<QString, QString>> files = readLibrary(m_settings.library);
        QList<QStringList> rows;
        for (const QStringList &row : m_settings.rows)
            for (const QHash<QString, QString> &file : files)
                if (row.at(1).isEmpty() && file.contains(row.at(0)))
                    rows.append({row.at(0), file.value(row.at(0))});
        return rows;
    }

    // The first and the second file's clues of each word that has both.
    QList<QStringList> alternateRows() const
    {
        const QList<QHash<QString, QString>> files = readLibrary(m_settings.library);
        QList<QStringList> rows;
        for (const QStringList &row : m_settings.rows)
            if (files.size() >= 2 && files.at(0).contains(row.at(0)) && files.at(1).contains(row.at(0)))
                rows +=
                    {{row.at(0), files.at(0).value(row.at(0))}, {row.at(0), files.at(1).value(row.at(0))}};
        return rows;
    }

    void showDrawer(const QList<QStringList> &rows)
    {
        m_drawer.move(x() + width() + 10, y());
        m_drawer.show();
        showRows(m_drawerTable, rows);
    }

    void openField()
    {
        if (m_field)
            return;
        m_field = new QPlainTextEdit(this);
        // Wrapped anywhere, as the editor wraps: at word boundaries, Qt takes minutes to lay out a clue of
        // 1,048,576 '&' without a space.
        m_field->setWordWrapMode(QTextOption::WrapAnywhere);
        // No scroll bar, as the editor has none: one that shows once the text is laid out narrows the
        // field, which lays the whole text out again.
        m_field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // As a long text asks of Qt: the direction given, so that Qt does not look for it through the whole
        // text at every cursor move, and the paragraph's glyphs kept from its layout on, so that no paint
        // or caret blink shapes it again (seconds each).
        QTextDocument *document = m_field->document();
        QTextOption option = document->defaultTextOption();
        option.setTextDirection(Qt::LeftToRight);
        document->setDefaultTextOption(option);
        QObject::connect(document, &QTextDocument::contentsChange, m_field,
                         [document] { document->firstBlock().layout()->setCacheEnabled(true); });
        m_field->setFont(m_settings.font);
        m_field->setGeometry(m_settings.field);
        m_field->installEventFilter(new ReturnWrites(m_field, m_outPath));
        // Return then closes the field, as it closes the editor.
        m_field->installEventFilter(new ReturnCloses(m_field));
        m_field->show();
        // Put in as one insertion once the field has its size, as the editor puts its text in: with
        // setPlainText, the field settled on the screen after anything from 7 ms to 9 s.
        QTextCursor(document).insertText(m_clue);
        m_field->moveCursor(QTextCursor::Start);
        m_field->setFocus(Qt::OtherFocusReason);
    }

    RowsSettings m_settings;
    QString m_clue;
    QString m_outPath;
    QTableView *m_table = nullptr;
    QWidget m_drawer;
    QTableView *m_drawerTable = nullptr;
    QPointer<QPlainTextEdit> m_field;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer timer;
    timer.start();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plain"));
    const QStringList arguments = QCoreApplication::arguments();

    // The dictionary as the program reads it before its window: the whole file, one text.
    QString dictionary;
    const qsizetype dictionaryAt = arguments.indexOf(QStringLiteral("--dictionary"));
    if (dictionaryAt >= 0) {
        QFile file(arguments.value(dictionaryAt + 1));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()), qPrintable(file.errorString()));
            return 1;
        }
        QStringDecoder decoder("macintosh");
        if (!decoder.isValid()) {
            std::fprintf(stderr, "Qt has no MacRoman decoder\n");
            return 1;
        }
        dictionary = decoder(file.readAll());
    }

    const qsizetype rowsAt = arguments.indexOf(QStringLiteral("--clue-rows"));
    if (rowsAt >= 0) {
        const QString cluePath = arguments.value(rowsAt + 2);
        const QString clue = QString::fromUtf8(bench::fileBytes(cluePath));
        std::optional<RowsSettings> settings = rowsSettingsOf(arguments.value(rowsAt + 1), clue);
        if (!settings) {
            std::fprintf(stderr, "--clue-rows needs a settings file with every place, and a clue file\n");
            return 1;
        }
        QWidget opener;
        opener.setWindowTitle(QStringLiteral("Plain Rows"));
        opener.resize(300, 200);
        // Made, filled and shown by the click, as the program makes its window.
        std::unique_ptr<RowsWindow> window;
        auto *display = new QPushButton(QStringLiteral("Display Clues"), &opener);
        display->setGeometry(settings->display);
        QObject::connect(display, &QPushButton::clicked, &opener, [&] {
            if (window)
                return;
            window = std::make_unique<RowsWindow>(*settings, clue, cluePath + QStringLiteral(".out"));
            window->show();
        });
        opener.show();
        return QApplication::exec();
    }

    QMainWindow window;
    window.setWindowTitle(dictionaryAt >= 0 ? QStringLiteral("Plain %1").arg(dictionary.size())
                                            : QStringLiteral("Plain"));
    for (const char *title : {"File", "Edit", "View", "Window", "Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    window.resize(800, 600);
    QWidget second;
    second.setWindowTitle(QStringLiteral("Plain Maintenance"));
    second.resize(650, 729);
    QStringListModel model;
    // The command is typed after the window has settled, so this floor runs until it is ended.
    const qsizetype offerAt = arguments.indexOf(QStringLiteral("--offer"));
    const bool offer = offerAt >= 0;
    if (offer) {
        const QString path = arguments.value(offerAt + 1);
        const bool readAfter = arguments.contains(QStringLiteral("--read"));
        const QStringList words = readAfter ? QStringList() : wordsOf(path);
        auto *command = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+D")), &window);
        QObject::connect(command, &QShortcut::activated, &window, [&, path, readAfter, words] {
            QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("Back up first?"),
                            QMessageBox::NoButton, &window);
            box.setWindowModality(Qt::WindowModal);
            box.setDefaultButton(box.addButton(QStringLiteral("Backup"), QMessageBox::AcceptRole));
            box.setEscapeButton(box.addButton(QStringLiteral("Dont Backup"), QMessageBox::RejectRole));
            box.exec();
            model.setStringList(readAfter ? wordsOf(path) : words);
            auto *list = new QListView(&second);
            list->setUniformItemSizes(true);
            list->setModel(&model);
            list->setGeometry(20, 68, 210, 499);
            second.show();
        });
    }
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("%.1f\n", double(timer.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    QTimer::singleShot(1500, &application, [] {
        std::printf("%ld\n", bench::residentKb());
        std::fflush(stdout);
    });
    // bench_startup reads the memory 1.5 s after it sees the window mapped and then stops the process: on
    // a busy machine it sees the map late, so a quit at 1.5 s could end the process before it looks. The
    // quit is for a process left alone.
    if (!offer)
        QTimer::singleShot(30000, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
