// "Input a Word" driven as a user drives it: the built program (bin/tavelin) on the X server that ctest
// starts for this test (xvfb-run -a), on crosswords the test writes, with a main dictionary of the test's
// own. Each row starts the program afresh on its crossword, opens the window on the slot as a user does
// (Alt+Shift-click on its first cell; under a window manager, which keeps Alt-click for itself, a click on
// it and Ctrl+I), sends keys, clicks and the middle button through XTEST and presses Return. It then reads
// what the program did: the lines it appended to full_dict ("Add word to the dictionary" is on, as by
// default) and the message it showed, whose text the test takes from the desktop's selection after a
// triple click on it (the style lets a message's text be selected with the mouse).
//
// The desktop's selection is offered and read by other X clients, this test's program started again as a
// helper (--offer-selection TEXT, --read-selection): each makes a connection of its own, so its requests
// carry the server's time of now, which the selection's owner checks against the time it took the
// selection.
//
// The program is started and its windows are watched with the helpers the benchmarks use
// (bench/ProgramRuns.h). With TAVELIN_TEST_WINDOW_MANAGER=openbox the test runs openbox on its server
// first, as a desktop has it.
#include "GridPicture.h"
#include "ProgramGrid.h"
#include "ProgramRuns.h"

#include "framework/FormFonts.h"
#include "storage/CrosswordDocument.h"
#include "word_fill/WordInputWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

namespace {

// A crossword the test writes, and its across slot that the rows type into: its first cell and length.
struct Crossword
{
    const char *name;
    QStringList rows;
    int row;
    int column;
    int length;
};

// t___s___d: the fixed letters from the down words "tar", "sun" and "dot".
const Crossword threshold{"threshold",
                          {"t...s...d", "a###u###o", "r###n###t", "#########", "#########", "#########",
                           "#########", "#########", "#########"},
                          1,
                          1,
                          9};
// th___: the t from "salt" down, the h from "hymn" down.
const Crossword these{
    "these", {"s######", "a######", "l######", "th...##", "#y#####", "#m#####", "#n#####"}, 4, 1, 5};
// __s__n: the s from "lass" down, the n from "nest" down.
const Crossword lessen{
    "lessen", {"##l####", "##a####", "##s####", "..s..n#", "#####e#", "#####s#", "#####t#"}, 4, 1, 6};
// _e__: the e from "thee" down.
const Crossword feet{
    "feet", {"#t#####", "#h#####", ".e..###", "#e#####", "#######", "#######", "#######"}, 3, 1, 4};

const Crossword &crosswordNamed(const QString &name)
{
    for (const Crossword *crossword : {&threshold, &these, &lessen, &feet})
        if (name == QLatin1String(crossword->name))
            return *crossword;
    qFatal("no crossword %s", qPrintable(name));
}

// The main dictionary: the down words, and none that a row may place.
const QStringList dictionaryWords{"dot", "hymn", "lass", "nest", "salt", "sun", "tar", "thee"};

// The field of "Input a Word" as the window's form places it.
constexpr QRect fieldPlace{100, 14, 339, 22};
// A message box keeps its text and buttons this far in from its edges.
constexpr int boxMargin = 4;
// A pixel of drawn text, not of a frame or of the field's focus ring.
constexpr int inkGray = 96;
// How long a click's button is held before the pointer moves, and after.
constexpr int holdMs = 60;
// How long the program may take to open a window.
constexpr int openMs = 10000;
// How long the program may take to answer Return: place and append the word, or show its message.
constexpr int answerMs = 15000;

// The desktop's selection offered by the helper, which says so when a program takes it.
class OfferedText : public QMimeData
{
public:
    explicit OfferedText(const QString &text) { setText(text); }

protected:
    QVariant retrieveData(const QString &type, QMetaType asType) const override
    {
        std::puts("taken");
        std::fflush(stdout);
        return QMimeData::retrieveData(type, asType);
    }
};

// The helper's two tasks, on the X server's platform.
int offerSelection(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::clipboard()->setMimeData(new OfferedText(QString::fromLocal8Bit(argv[2])),
                                              QClipboard::Selection);
    if (!QGuiApplication::clipboard()->ownsSelection())
        return 1;
    std::puts("offered");
    std::fflush(stdout);
    return QGuiApplication::exec();
}

int readSelection(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    std::fputs(QGuiApplication::clipboard()->text(QClipboard::Selection).toUtf8().constData(), stdout);
    return 0;
}

// Starts the helper for one task.
void startHelper(QProcess &helper, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    helper.setProcessEnvironment(environment);
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QCoreApplication::applicationFilePath(), arguments);
}

// The desktop's selection now, as another X client reads it.
QString selectionNow()
{
    QProcess reader;
    startHelper(reader, {QStringLiteral("--read-selection")});
    if (!reader.waitForFinished(10000)) {
        bench::stop(reader);
        return QString();
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Waits until the helper has said the word.
bool helperSays(QProcess &helper, const QByteArray &word, int ms)
{
    QElapsedTimer clock;
    clock.start();
    helper.waitForStarted(ms);
    while (helper.state() != QProcess::NotRunning && clock.elapsed() < ms) {
        if (helper.canReadLine()) {
            if (helper.readLine().trimmed() == word)
                return true;
            continue;
        }
        helper.waitForReadyRead(int(std::max<qint64>(1, ms - clock.elapsed())));
    }
    while (helper.canReadLine())
        if (helper.readLine().trimmed() == word)
            return true;
    return false;
}

// Whether the picture has one colour all round, as far as the margin in from its edges.
bool plainMargin(const QImage &picture, int margin)
{
    const QRgb colour = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool inMargin =
                x < margin || y < margin || x >= picture.width() - margin || y >= picture.height() - margin;
            if (inMargin && picture.pixel(x, y) != colour)
                return false;
        }
    return true;
}

// The leftmost column of the topmost line of drawn text in the picture, within the margin from its edges,
// and that line's top; (-1, -1) when it shows none.
QPoint textStart(const QImage &picture, int margin)
{
    const auto ink = [&picture](int x, int y) { return qGray(picture.pixel(x, y)) < inkGray; };
    int top = -1;
    for (int y = margin; y < picture.height() - margin && top < 0; ++y)
        for (int x = margin; x < picture.width() - margin && top < 0; ++x)
            if (ink(x, y))
                top = y;
    if (top < 0)
        return {-1, -1};
    // The line's letters reach down at least this far from the tallest letter's top.
    const int lineBottom = std::min(top + 8, picture.height() - margin);
    for (int x = margin; x < picture.width() - margin; ++x)
        for (int y = top; y < lineBottom; ++y)
            if (ink(x, y))
                return {x, top};
    return {-1, -1};
}

} // namespace

class TestWordInputKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void lettersGiveOneWord_data();
    void lettersGiveOneWord();
    void aDoubleClickOffersTheWordShown();

private:
    // What Return did.
    struct Outcome
    {
        bool closed = false;
        bool messageShown = false;
        QString message;
        // The message went at a Return.
        bool answered = false;
        QStringList added;
        bool dictionaryKept = true;
        QString text() const;
    };

    QString documentOf(const Crossword &crossword) const
    {
        return m_home.filePath(QLatin1String(crossword.name) + QStringLiteral(".tvd"));
    }
    QString dictionary() const
    {
        return bench::supportOf(m_home.path()) + QStringLiteral("/dictionaries/full_dict");
    }
    bool writeCrosswords(QString &why);
    // Starts the program on the crossword with the test's dictionary and waits until it shows it.
    bool start(const Crossword &crossword, QString &why);
    // Opens "Input a Word" on the slot as a user does; its window, or 0.
    xcb_window_t openInput(const Crossword &crossword);
    // Gives the window the keyboard and waits until it has it and the program has heard so.
    bool focusOn(xcb_window_t window);
    // Sends the row's steps (see lettersGiveOneWord_data) to the field of the window.
    bool play(const QString &steps, xcb_window_t input, QString &why);
    bool clickAfter(const QString &shown, int move, xcb_window_t input, QString &why);
    bool middleClick(const QString &text, xcb_window_t input, QString &why);
    Outcome pressReturn(xcb_window_t input);
    // The text of the message box, selected by a triple click and read from the desktop's selection.
    QString messageText(xcb_window_t box);

    QTemporaryDir m_home;
    QProcess m_program;
    QProcess m_windowManager;
    // The other X client that offers the desktop's selection.
    QProcess m_offer;
    bench::MapWatch m_watch;
    bench::FakeInput m_input;
    xcb_window_t m_main = 0;
    QByteArray m_dictionaryBytes;
};

QString TestWordInputKeys::Outcome::text() const
{
    QStringList parts;
    parts.append(closed ? QStringLiteral("the window closed (a word placed)")
                        : QStringLiteral("the window stayed"));
    if (messageShown)
        parts.append(
            QStringLiteral("the message \"%1\"%2")
                .arg(message, answered ? QString() : QStringLiteral(", which Return did not close")));
    else
        parts.append(QStringLiteral("no message"));
    parts.append(added.isEmpty()
                     ? QStringLiteral("nothing appended to full_dict")
                     : QStringLiteral("full_dict gained %1").arg(added.join(QStringLiteral(", "))));
    if (!dictionaryKept)
        parts.append(QStringLiteral("full_dict's old lines changed"));
    return parts.join(QStringLiteral("; "));
}

void TestWordInputKeys::initTestCase()
{
    QVERIFY2(m_watch.ok(), "no X display: the test runs under xvfb-run -a");
    QVERIFY2(m_input.ok(), "the X server has no XTEST extension");
    QVERIFY(m_home.isValid());
    // The font of the program's forms, to find where a shown letter ends.
    FormFonts::useSystemFontSize();
    QString why;
    QVERIFY2(bench::startWindowManager(m_windowManager, m_watch, m_home.path(), why), qPrintable(why));
    QVERIFY2(bench::makeAccount(m_watch, bench::builtProgram("tavelin"), m_home.path()),
             "the program did not start on the X display");
    QVERIFY2(writeCrosswords(why), qPrintable(why));
    m_dictionaryBytes = bench::wordListBytes(dictionaryWords);
}

void TestWordInputKeys::cleanupTestCase()
{
    if (m_windowManager.state() != QProcess::NotRunning)
        bench::stop(m_windowManager);
}

void TestWordInputKeys::cleanup()
{
    for (QProcess *process : {&m_program, &m_offer})
        if (process->state() != QProcess::NotRunning)
            bench::stop(*process);
}

bool TestWordInputKeys::writeCrosswords(QString &why)
{
    for (const Crossword *crossword : {&threshold, &these, &lessen, &feet}) {
        GridPicture::loadCrossword(crossword->rows, [](int) { return QString(); });
        QString reason;
        if (!CrosswordDocument::write(CrosswordDocument::buildDocument(), documentOf(*crossword), &reason)) {
            why = QStringLiteral("the crossword %1 could not be written: %2").arg(crossword->name, reason);
            return false;
        }
    }
    return true;
}

bool TestWordInputKeys::start(const Crossword &crossword, QString &why)
{
    if (!bench::writeSynced(dictionary(), m_dictionaryBytes)) {
        why = QStringLiteral("full_dict could not be written");
        return false;
    }
    // Its first window is the main window, named "Untitled" or, once it shows the crossword, after it.
    m_watch.drain();
    QElapsedTimer clock;
    clock.start();
    bench::startIn(m_program, bench::builtProgram("tavelin"), {documentOf(crossword)}, m_home.path());
    bench::MapWatch::Mapped main;
    if (!m_program.waitForStarted(bench::MapWatch::timeoutMs) ||
        !m_watch.waitForMap(m_program.processId(), clock, main)) {
        why = QStringLiteral("the program's main window was not mapped");
        return false;
    }
    m_main = main.window;
    // The window takes the crossword's name once it shows it.
    const QByteArray title = QFileInfo(documentOf(crossword)).fileName().toUtf8();
    if (!QTest::qWaitFor([&] { return m_watch.titleOf(m_main).startsWith(title); }, answerMs)) {
        why = QStringLiteral("the program did not open %1 (its window reads \"%2\")")
                  .arg(QString::fromUtf8(title), QString::fromUtf8(m_watch.titleOf(m_main)));
        return false;
    }
    return true;
}

bool TestWordInputKeys::focusOn(xcb_window_t window)
{
    m_watch.focus(window);
    if (!QTest::qWaitFor([&] { return m_watch.focused() == window; }, 5000))
        return false;
    // The program takes the focus in from its event queue, after the events before it.
    QThread::msleep(200);
    return m_watch.focused() == window;
}

xcb_window_t TestWordInputKeys::openInput(const Crossword &crossword)
{
    const int cells = int(crossword.rows.size());
    const bench::GridPlace grid(m_watch.placeOf(m_main).height(), cells,
                                CrosswordDocument::cellSizeFor(cells));
    const QPoint first = grid.centre(crossword.row, crossword.column);
    if (!focusOn(m_main))
        return 0;
    m_watch.drain();
    QElapsedTimer clock;
    clock.start();
    m_input.moveTo(m_main, first.x(), first.y());
    if (m_watch.hasWindowManager()) {
        // The manager lets the click through only after keys sent behind it: Ctrl+I waits until the click
        // has selected the slot, which brings up its words.
        m_input.click();
        bench::MapWatch::Mapped words;
        if (!m_watch.waitForMap(m_program.processId(), clock, words, "Available Words", openMs))
            return 0;
        m_input.key('i', {bench::FakeInput::control});
    } else {
        m_input.press(bench::FakeInput::alt);
        m_input.press(bench::FakeInput::shift);
        m_input.click();
        m_input.release(bench::FakeInput::shift);
        m_input.release(bench::FakeInput::alt);
    }
    bench::MapWatch::Mapped shown;
    if (!m_watch.waitForMap(m_program.processId(), clock, shown, "Input a Word", openMs))
        return 0;
    return shown.window;
}

// Steps are separated by spaces: letters are typed key by key; <Key> or <shift+Key> presses a key
// (BackSpace, Tab, Left); <click shown n> presses the left button where the field's shown text `shown`
// ends, moves the pointer n pixels right (left where n is negative) and lets the button go; <middle text>
// offers `text` as the desktop's selection and clicks the middle button at the field's start.
bool TestWordInputKeys::play(const QString &steps, xcb_window_t input, QString &why)
{
    static const QRegularExpression step(QStringLiteral("<([^>]*)>|(\\S+)"));
    static const QHash<QString, quint32> keys{{QStringLiteral("BackSpace"), bench::FakeInput::backspace},
                                              {QStringLiteral("Tab"), bench::FakeInput::tab},
                                              {QStringLiteral("Left"), bench::FakeInput::left}};
    for (const QRegularExpressionMatch &match : step.globalMatch(steps)) {
        if (match.hasCaptured(2)) {
            if (!m_input.type(match.captured(2))) {
                why = QStringLiteral("the keyboard has no key for a letter of %1").arg(match.captured(2));
                return false;
            }
            continue;
        }
        const QStringList words = match.captured(1).split(QLatin1Char(' '));
        bool sent = false;
        if (words.first() == QLatin1String("click") && words.size() == 3)
            sent = clickAfter(words.at(1), words.at(2).toInt(), input, why);
        else if (words.first() == QLatin1String("middle") && words.size() == 2)
            sent = middleClick(words.at(1), input, why);
        else if (const QString name = words.first().section(QLatin1Char('+'), -1); keys.contains(name)) {
            sent = words.first().startsWith(QLatin1String("shift+"))
                       ? m_input.key(keys.value(name), {bench::FakeInput::shift})
                       : m_input.key(keys.value(name));
            if (!sent)
                why = QStringLiteral("the keyboard has no key %1").arg(words.first());
        } else
            qFatal("unknown step <%s>", qPrintable(match.captured(1)));
        if (!sent)
            return false;
    }
    m_input.sync();
    return true;
}

// The field's text starts where its first letter's ink starts, less that letter's left bearing in the
// forms' font, and `shown` ends its advance further on; a press 1 px before that end lies nearer to it than
// to any other place between letters.
bool TestWordInputKeys::clickAfter(const QString &shown, int move, xcb_window_t input, QString &why)
{
    m_input.sync();
    QPoint start;
    if (!QTest::qWaitFor(
            [&] {
                start = textStart(m_watch.image(input, fieldPlace), 3);
                return start.x() >= 0;
            },
            5000)) {
        why = QStringLiteral("the field showed no text to click in");
        return false;
    }
    const QFontMetricsF metrics(QApplication::font());
    const double end = start.x() - metrics.leftBearing(shown.at(0)) + metrics.horizontalAdvance(shown);
    const QPoint press(fieldPlace.x() + qRound(end) - 1, fieldPlace.center().y());
    m_input.moveTo(input, press.x(), press.y());
    // Held as a hand holds it: a window manager that takes the press first passes it on before the move.
    m_input.pressButton(bench::FakeInput::leftButton);
    m_input.sync();
    QThread::msleep(holdMs);
    m_input.moveBy(move, 0);
    QThread::msleep(holdMs);
    m_input.releaseButton(bench::FakeInput::leftButton);
    m_input.sync();
    return true;
}

// The program asks the helper for the selection as it takes the button's release.
bool TestWordInputKeys::middleClick(const QString &text, xcb_window_t input, QString &why)
{
    startHelper(m_offer, {QStringLiteral("--offer-selection"), text});
    if (!helperSays(m_offer, "offered", 10000)) {
        why = QStringLiteral("the helper could not own the desktop's selection");
        return false;
    }
    m_input.moveTo(input, fieldPlace.x() + 3, fieldPlace.center().y());
    m_input.click(bench::FakeInput::middleButton);
    m_input.sync();
    if (!helperSays(m_offer, "taken", 5000)) {
        why = QStringLiteral("the program did not take the desktop's selection at the middle button");
        return false;
    }
    return true;
}

QString TestWordInputKeys::messageText(xcb_window_t box)
{
    // Until the program has drawn it, the box shows what lay beneath it; drawn, it has a plain margin all
    // round and stays the same.
    QImage shown;
    QPoint start;
    if (!QTest::qWaitFor(
            [&] {
                const QImage before = shown;
                shown = m_watch.image(box, QRect(QPoint(0, 0), m_watch.placeOf(box).size()));
                start = textStart(shown, boxMargin);
                return start.x() >= 0 && shown == before && plainMargin(shown, boxMargin);
            },
            5000))
        return QStringLiteral("(no text drawn)");
    m_input.moveTo(box, start.x() + 2, start.y() + 4);
    for (int i = 0; i < 3; ++i)
        m_input.click();
    m_input.sync();
    // The selection grows from a word to the whole text with the clicks: read until it stays.
    QString text;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        const QString now = selectionNow();
        if (!now.isEmpty() && now == text)
            break;
        text = now;
    }
    return text.isEmpty() ? QStringLiteral("(its text could not be selected)") : text.trimmed();
}

TestWordInputKeys::Outcome TestWordInputKeys::pressReturn(xcb_window_t input)
{
    Outcome outcome;
    m_watch.drain();
    QElapsedTimer clock;
    clock.start();
    m_input.key(bench::FakeInput::returnKey);
    bench::MapWatch::Mapped box;
    while (clock.elapsed() < answerMs) {
        if (m_watch.waitForMap(m_program.processId(), clock, box, {}, clock.elapsed() + 50) && box.managed &&
            box.window != input) {
            outcome.messageShown = true;
            break;
        }
        if (!m_watch.viewable(input)) {
            outcome.closed = true;
            break;
        }
    }
    if (outcome.messageShown) {
        outcome.message = messageText(box.window);
        // Answered, the message leaves the window as it was.
        outcome.answered = focusOn(box.window) && m_input.key(bench::FakeInput::returnKey) &&
                           QTest::qWaitFor([&] { return !m_watch.viewable(box.window); }, 5000);
        outcome.closed = !m_watch.viewable(input);
    }
    // A word placed is appended before the window closes.
    const QByteArray now = bench::fileBytes(dictionary());
    outcome.dictionaryKept = now.startsWith(m_dictionaryBytes);
    if (outcome.dictionaryKept)
        outcome.added = QString::fromLatin1(now.mid(m_dictionaryBytes.size()))
                            .split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    return outcome;
}

void TestWordInputKeys::lettersGiveOneWord_data()
{
    QTest::addColumn<QString>("crossword");
    QTest::addColumn<QString>("steps");
    // The word placed and appended, or none and the message shown instead.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("message");

    const auto placed = [](const char *name, const char *crossword, const char *steps, const char *word) {
        QTest::newRow(name) << crossword << steps << word << QString();
    };
    const auto refused = [](const char *name, const char *crossword, const char *steps,
                            const QString &message) {
        QTest::newRow(name) << crossword << steps << QString() << message;
    };
    placed("only the empty cells' letters", "threshold", "hrehol", "threshold");
    refused("too few letters", "threshold", "thres", WordInputWindow::lengthMessage());
    placed("a typo taken back", "these", "t q <BackSpace> hese", "these");
    placed("a letter that found no cell taken back", "threshold", "threshola <BackSpace> d", "threshold");
    refused("a letter that fits no cell", "threshold", "threxhold", WordInputWindow::notOneWordMessage());
    refused("a letter typed twice", "threshold", "threshhold", WordInputWindow::notOneWordMessage());
    placed("a click before a fixed letter, moved 1 px", "threshold", "hre <click thre 1> hol", "threshold");
    placed("a click before a fixed letter, moved 3 px", "threshold", "hre <click thre 3> hol", "threshold");
    placed("a click moved 7 px back over a letter", "threshold", "hre <click thre -7> hol", "threshold");
    placed("Tab away and back", "threshold", "th <Tab> <shift+Tab> reshold", "threshold");
    placed("a selection over a fixed letter, not typed over", "threshold",
           "thres <shift+Left> <shift+Left> eshold", "threshold");
    refused(
        "letters that fit two words", "lessen", "le sen",
        QStringLiteral("The letters typed do not give one word for this slot: type the whole word, or only "
                       "the letters of its empty cells."));
    placed("the middle button", "threshold", "<middle THRES-HOLD>", "threshold");
    // The empty cells' letters, each equal to a fixed letter.
    placed("the empty cells' letters of lessen", "lessen", "lese", "lessen");
    placed("the empty cells' letters of feet", "feet", "fet", "feet");
}

// The word placed depends only on the letters entered: each row places the word meant and appends it to
// full_dict with no message, or places nothing, appends nothing and says why.
void TestWordInputKeys::lettersGiveOneWord()
{
    QFETCH(QString, crossword);
    QFETCH(QString, steps);
    QFETCH(QString, word);
    QFETCH(QString, message);
    const Crossword &typedInto = crosswordNamed(crossword);
    QString why;
    QVERIFY2(start(typedInto, why), qPrintable(why));
    const xcb_window_t input = openInput(typedInto);
    QVERIFY2(input, "\"Input a Word\" did not open on the slot");
    QVERIFY2(focusOn(input), "\"Input a Word\" did not get the keyboard");
    QVERIFY2(play(steps, input, why), qPrintable(why));
    const Outcome outcome = pressReturn(input);
    const QString slot = typedInto.rows.at(typedInto.row - 1)
                             .mid(typedInto.column - 1, typedInto.length)
                             .replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString seen = QStringLiteral("%1 over %2: %3").arg(steps, slot, outcome.text());
    qInfo("%s", qPrintable(seen));
    if (word.isEmpty())
        QVERIFY2(outcome.messageShown && outcome.message == message && outcome.answered && !outcome.closed &&
                     outcome.added.isEmpty() && outcome.dictionaryKept,
                 qPrintable(seen +
                            QStringLiteral("; expected nothing placed and the message \"%1\"").arg(message)));
    else
        QVERIFY2(
            outcome.closed && !outcome.messageShown && outcome.dictionaryKept && outcome.added.size() == 1 &&
                outcome.added.first().compare(word, Qt::CaseInsensitive) == 0,
            qPrintable(seen + QStringLiteral("; expected %1 placed and appended, no message").arg(word)));
}

// A double-click selects all that the field shows, and offers it to the other programs as the desktop's
// selection: the word shown, not only the letters typed.
void TestWordInputKeys::aDoubleClickOffersTheWordShown()
{
    QString why;
    QVERIFY2(start(threshold, why), qPrintable(why));
    const xcb_window_t input = openInput(threshold);
    QVERIFY2(input, "\"Input a Word\" did not open on the slot");
    QVERIFY2(focusOn(input), "\"Input a Word\" did not get the keyboard");
    QVERIFY2(play(QStringLiteral("hrehol"), input, why), qPrintable(why));
    m_input.moveTo(input, fieldPlace.center().x(), fieldPlace.center().y());
    m_input.click();
    m_input.click();
    m_input.sync();
    QString selected;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     selected = selectionNow();
                     return selected == QLatin1String("threshold");
                 },
                 5000),
             qPrintable(QStringLiteral("the desktop's selection is \"%1\"").arg(selected)));
}

// The test, or run with --offer-selection TEXT or --read-selection, its helper.
int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--offer-selection") == 0)
        return offerSelection(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--read-selection") == 0)
        return readSelection(argc, argv);
    QApplication application(argc, argv);
    TestWordInputKeys test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_word_input_keys.moc"
