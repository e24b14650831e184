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
// With --clue <file> <x,y,width,height> <font>, the floor of a clue's editor: a window titled "Plain
// Clue" where a double-click in the rectangle puts a plain QPlainTextEdit there, wrapping anywhere, in the
// font (as QFont::toString() gives it), showing the file's text (UTF-8, read at start-up) with the focus
// in it.
// Return in the field writes its text to <file>.out (UTF-8) and is taken by nothing else.
#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStringDecoder>
#include <QStringListModel>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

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

// A window where a double-click in the cell shows a plain text field with the clue there.
class ClueWindow : public QWidget
{
public:
    ClueWindow(QString clue, const QRect &cell, const QFont &font, QString outPath)
        : m_clue(std::move(clue)), m_cell(cell), m_font(font), m_outPath(std::move(outPath))
    {
        setWindowTitle(QStringLiteral("Plain Clue"));
        resize(std::max(400, cell.right() + 40), std::max(300, cell.bottom() + 40));
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (m_field || !m_cell.contains(event->position().toPoint()))
            return;
        m_field = new QPlainTextEdit(this);
        // Wrapped anywhere, as the editor wraps: at word boundaries, Qt takes minutes to lay out a clue
        // of 1,048,576 '&' without a space.
        m_field->setWordWrapMode(QTextOption::WrapAnywhere);
        m_field->setFont(m_font);
        m_field->setGeometry(m_cell);
        m_field->installEventFilter(new ReturnWrites(m_field, m_outPath));
        m_field->show();
        m_field->setPlainText(m_clue);
        m_field->setFocus(Qt::OtherFocusReason);
    }

private:
    QString m_clue;
    QRect m_cell;
    QFont m_font;
    QString m_outPath;
    QPlainTextEdit *m_field = nullptr;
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

    const qsizetype clueAt = arguments.indexOf(QStringLiteral("--clue"));
    if (clueAt >= 0) {
        const QString path = arguments.value(clueAt + 1);
        const QRect cell = rectOf(arguments.value(clueAt + 2));
        QFont font;
        if (cell.isEmpty() || !font.fromString(arguments.value(clueAt + 3))) {
            std::fprintf(stderr, "--clue needs a file, x,y,width,height and a font\n");
            return 1;
        }
        const QString clue = QString::fromUtf8(bench::fileBytes(path));
        ClueWindow window(clue, cell, font, path + QStringLiteral(".out"));
        window.show();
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
