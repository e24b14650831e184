/*
 * Drives the Export the Grid dialog and the clue export through the running application.
 * initTestCase starts the app once. init gives each test new scripted prompts, a new temporary
 * folder, and a 7 by 7 grid that is loaded and numbered; cleanup closes the other windows and
 * delivers deferred deletes so that a closed dialog is gone before the next test. Save prompts
 * take their answers from m_prompts->paths, and each prompt shown is recorded in m_prompts->shown,
 * which the tests read to check the file type offered and any message. Written files are read
 * back: PNG and jpeg with QImage, PICT with the tests' own PictReader.
 */
#include "../export/PictReader.h"
#include "ButtonWays.h"
#include "FontPopups.h"
#include "GridPicture.h"
#include "HelpClicks.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "TestPictures.h"
#include "export/ClueListText.h"
#include "export/ExportFile.h"
#include "export/ExportWindow.h"
#include "framework/HelpButton.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "model/GridMethods.h"
#include "shell/App.h"
#include "storage/XMLPreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so the fault shows up in the comparisons
    // that follow.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The dialog's control by name, with its place in the dialog.
QRect placeInWindow(QWidget *window, QWidget *control)
{
    // Maps the control's origin into the dialog's coordinates. A radio button inside the format
    // box, such as PICT at 51,89 inside the box at 20,74, is thus compared by its place in the
    // dialog.
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

void loadGrid()
{
    MainWindowFixture::resetState();
    // '#' marks a black cell and '.' an empty one. Numbering the grid afterward marks the word
    // starts that exports counts through Globals::direction.
    GridPicture::load({"dog#...", "o.#....", "g......", "###.###", "......#", "....#..", "...#..."});
    gridMethods::number_the_grid();
}

// Lets the dialogs that closed go.
void letClosedGo()
{
    // Deletes the objects queued for deferred deletion, which makes a QPointer to a deleted dialog
    // null, as exports checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestExportWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ScriptedPrompts::install();
        QVERIFY(MainWindowFixture::startApp());
    }

    void cleanupTestCase() { QVERIFY(MainWindowFixture::closeAll()); }

    void init()
    {
        m_prompts = ScriptedPrompts::install();
        m_temporary = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temporary->isValid());
        loadGrid();
    }

    void cleanup()
    {
        MainWindowFixture::closeOtherWindows();
        letClosedGo();
    }

    void form_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");

        // The format box and its buttons start disabled with PICT checked, since the vector
        // picture is the starting choice.
        QTest::newRow("format box") << "export_type_gb" << QRect(20, 74, 185, 98) << "" << false << false;
        QTest::newRow("PICT") << "export_as_PICT_rb" << QRect(51, 89, 120, 20) << "Export as PICT" << false
                              << true;
        QTest::newRow("PNG") << "export_as_PNG_rb" << QRect(51, 115, 120, 20) << "Export as PNG" << false
                             << false;
        QTest::newRow("jpeg") << "export_as_jpeg_rb" << QRect(51, 142, 120, 20) << "Export as jpeg" << false
                              << false;
        QTest::newRow("vector") << "export_as_vector_RB" << QRect(20, 14, 176, 20)
                                << "Export as Vector Graphic" << true << true;
        QTest::newRow("bitmap") << "export_as_pixel_rb" << QRect(20, 42, 185, 20)
                                << "Export as bitmap Graphic" << true << false;
        QTest::newRow("Export") << "export_pb" << QRect(98, 240, 70, 20) << "Export" << true << false;
        QTest::newRow("font") << "export_initial_letter_font_pu" << QRect(20, 208, 179, 20) << "" << false
                              << false;
        QTest::newRow("letters") << "include_initial_letter_cb" << QRect(20, 184, 179, 20)
                                 << "Include Initial Letters" << true << false;
        QTest::newRow("Cancel") << "export_cancel_pb" << QRect(20, 240, 66, 20) << "Cancel" << true << false;
        QTest::newRow("help") << "helpButton1" << QRect(182, 240, 23, 23) << "" << true << false;
    }

    void form()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        ExportWindow *window = export_window();
        QCOMPARE(window->windowTitle(), QStringLiteral("Export the Grid"));
        // The dialog has a single fixed size, because its minimum and maximum sizes are equal.
        QCOMPARE(window->size(), QSize(225, 282));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        auto *control = window->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(placeInWindow(window, control), place);
        QCOMPARE(control->isEnabled(), enabled);
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->isChecked(), checked);
            // The caption fits its control: a push button's text within its frame, a radio button's or
            // check box's with its mark.
            const int needed = qobject_cast<QPushButton *>(control)
                                   ? button->fontMetrics().horizontalAdvance(caption) + 8
                                   : button->sizeHint().width();
            QVERIFY2(needed <= place.width(), qPrintable(QString::number(needed)));
        }
        if (auto *push = qobject_cast<QPushButton *>(control))
            QVERIFY(!push->isDefault());
    }

    // A picture of the dialog, to look at.
    void picture()
    {
        ExportWindow *window = export_window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(TestPictures::save(window, QStringLiteral("export_window")));
    }

    void formatChoiceKeptWhileDisabled()
    {
        ExportWindow *window = export_window();
        // Choosing bitmap enables the format box. Choosing vector disables it without clearing the
        // PNG choice, which is still there when bitmap is chosen again.
        window->export_as_pixel_rb->click();
        QVERIFY(window->export_type_gb->isEnabled());
        window->export_as_PNG_rb->click();
        window->export_as_vector_RB->click();
        QVERIFY(!window->export_type_gb->isEnabled());
        QVERIFY(window->export_as_PNG_rb->isChecked());
        QVERIFY(!window->export_as_pixel_rb->isChecked());
        window->export_as_pixel_rb->click();
        QVERIFY(window->export_type_gb->isEnabled());
        QVERIFY(window->export_as_PNG_rb->isChecked());
    }

    void lettersCheckBox()
    {
        ExportWindow *window = export_window();
        QComboBox *fonts = window->export_initial_letter_font_pu;
        window->include_initial_letter_cb->click();
        QVERIFY(fonts->isEnabled());
        QVERIFY(window->exported_letters_wanted);
        // The chosen font row stays selected after the check box is cleared and the pop-up is
        // disabled.
        fonts->setCurrentIndex(2);
        window->include_initial_letter_cb->click();
        QVERIFY(!fonts->isEnabled());
        QVERIFY(!window->exported_letters_wanted);
        QCOMPARE(fonts->currentIndex(), 2);
    }

    // The rows are the system's families but the first; the stored font is selected, letter case
    // ignored, without being stored again.
    void fontPopup_data()
    {
        QTest::addColumn<QString>("stored"); // empty: none stored
        QTest::addColumn<QString>("row");    // empty: no row selected
        QTest::addColumn<QString>("font");

        const QStringList families = QFontDatabase::families();
        const bool timesNewRoman = families.mid(1).contains(QStringLiteral("Times New Roman"));
        // With nothing stored, the font is Times New Roman, and its row is selected only if it is
        // installed and is not the first family.
        QTest::newRow("none stored") << "" << (timesNewRoman ? "Times New Roman" : "") << "Times New Roman";
        // A stored name in another letter case selects that family's row, but export_font keeps
        // the stored spelling.
        QTest::newRow("other letter case")
            << families.at(1).toUpper() << families.at(1) << families.at(1).toUpper();
        QTest::newRow("not installed") << "No Such Family"
                                       << ""
                                       << "No Such Family";
        // The first family is not a row, so storing it selects nothing, though export_font still
        // takes it.
        QTest::newRow("the first family is not offered") << families.at(0) << "" << families.at(0);
    }

    void fontPopup()
    {
        QFETCH(QString, stored);
        QFETCH(QString, row);
        QFETCH(QString, font);
        // The key is removed first so each row starts with no stored font. Using "none" as the
        // default below shows the key is still absent, or unchanged, afterward.
        XMLPreferences::prefs->remove(ExportWindow::fontKey);
        if (!stored.isEmpty())
            QVERIFY(XMLPreferences::SetPrefString(ExportWindow::fontKey, stored).ok());
        ExportWindow *window = export_window();
        QComboBox *fonts = window->export_initial_letter_font_pu;
        // The pop-up lists the families after the first, in their order.
        QCOMPARE(fonts->count(), QFontDatabase::families().size() - 1);
        QCOMPARE(fonts->itemText(0), QFontDatabase::families().at(1));
        QCOMPARE(fonts->currentText(), row);
        QCOMPARE(fonts->currentIndex() < 0, row.isEmpty());
        QCOMPARE(window->export_font, font);
        QCOMPARE(XMLPreferences::GetPrefString(ExportWindow::fontKey, QStringLiteral("none")).value,
                 stored.isEmpty() ? QStringLiteral("none") : stored);
        QVERIFY(m_prompts->shown.isEmpty());
    }

    // A stored font that is not installed keeps every row and selects none; the box shows it in
    // normal text with the family drawn in its place, disabled and enabled.
    void missingFontShown_data()
    {
        QTest::addColumn<QString>("font");
        // Only the fonts not installed on this machine become rows, so the set of rows depends on
        // the machine.
        for (const char *font : {"Times New Roman", "Helvetica", "No Such Family"})
            if (!QFontDatabase::families().contains(QLatin1String(font)))
                QTest::newRow(font) << font;
    }

    void missingFontShown()
    {
        QFETCH(QString, font);
        QVERIFY(XMLPreferences::SetPrefString(ExportWindow::fontKey, font).ok());
        ExportWindow *window = export_window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QComboBox *fonts = window->export_initial_letter_font_pu;
        QCOMPARE(fonts->count(), QFontDatabase::families().size() - 1);
        // missingFontFault returns an empty text when the box shows the missing family as
        // expected. It is checked while the box is disabled and again after the check box enables
        // it.
        QCOMPARE(missingFontFault(fonts, font), QString());
        QVERIFY(changeBy(window->include_initial_letter_cb, ButtonWay::Mouse));
        QVERIFY(fonts->isEnabled());
        QCOMPARE(missingFontFault(fonts, font), QString());
        QCOMPARE(window->export_font, font);
    }

    // However the user changes the buttons, their handlers run: the format box follows the picture
    // kind, the font pop-up and the letters follow the check box, and the file holds the chosen format.
    void everyWayOfChoosingActs_data()
    {
        QTest::addColumn<ButtonWay>("way");
        // One row for each way that buttonWays offers of changing a button.
        for (const auto &[name, way] : buttonWays())
            QTest::newRow(name) << way;
    }

    void everyWayOfChoosingActs()
    {
        QFETCH(ButtonWay, way);
        QPointer<ExportWindow> window = export_window();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(changeBy(window->export_as_pixel_rb, way));
        // QTRY_VERIFY retries until its timeout, so a change that lands after changeBy returns
        // still passes.
        QTRY_VERIFY(window->export_as_pixel_rb->isChecked());
        QVERIFY(window->export_type_gb->isEnabled());
        QVERIFY(changeBy(window->export_as_vector_RB, way));
        QTRY_VERIFY(window->export_as_vector_RB->isChecked());
        QVERIFY(!window->export_type_gb->isEnabled());
        QVERIFY(changeBy(window->export_as_pixel_rb, way));
        QTRY_VERIFY(window->export_type_gb->isEnabled());
        QVERIFY(changeBy(window->export_as_PNG_rb, way));
        QTRY_VERIFY(window->export_as_PNG_rb->isChecked());

        QVERIFY(changeBy(window->include_initial_letter_cb, way));
        QTRY_VERIFY(window->include_initial_letter_cb->isChecked());
        QVERIFY(window->exported_letters_wanted);
        QVERIFY(window->export_initial_letter_font_pu->isEnabled());
        QVERIFY(changeBy(window->include_initial_letter_cb, way));
        QTRY_VERIFY(!window->include_initial_letter_cb->isChecked());
        QVERIFY(!window->exported_letters_wanted);
        QVERIFY(!window->export_initial_letter_font_pu->isEnabled());

        // The choices end with PNG and no letters, so the export must offer the png type and write
        // a 155 by 155 PNG.
        const QString path = m_temporary->filePath(QStringLiteral("grid.png"));
        m_prompts->paths.enqueue(path);
        QTest::mouseClick(window->export_pb, Qt::LeftButton);
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.first().explanation, QStringLiteral("Untitled.png\nimage/png (*.png)"));
        const QByteArray bytes = readAll(path);
        QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(QImage::fromData(bytes, "png").size(), QSize(155, 155));
    }

    void fontChoiceStoredAndKeptAfterCancel()
    {
        ExportWindow *window = export_window();
        QComboBox *fonts = window->export_initial_letter_font_pu;
        // Choosing a row stores it at once, and cancelling does not undo that; a new dialog, made
        // after the old one is deleted, reads the stored font back.
        fonts->setCurrentIndex(3);
        const QString chosen = fonts->itemText(3);
        QCOMPARE(window->export_font, chosen);
        window->export_cancel_pb->click();
        QVERIFY(!window->isVisible());
        QCOMPARE(XMLPreferences::GetPrefString(ExportWindow::fontKey, QString()).value, chosen);
        letClosedGo();
        QCOMPARE(export_window()->export_font, chosen);
        QCOMPARE(export_window()->export_initial_letter_font_pu->currentText(), chosen);
    }

    void helpAnchor() { QCOMPARE(export_window()->helpButton1->anchor(), QStringLiteral("exportAnchor")); }

    // The help button's presses and releases go through the dialog's handlers.
    void helpButtonHandlers_data() { helpClickRows(); }

    void helpButtonHandlers()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(int, button);
        QFETCH(bool, opens);
        ExportWindow *window = export_window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QStringList anchor{QStringLiteral("exportAnchor")};
        // helpClickRows supplies the press, the release, the button and whether the click opens
        // help. The first check clicks the button itself; the second sends only the release to the
        // dialog's handlers, which open help wherever HelpButton::releaseOpens says the release
        // point does.
        QCOMPARE(helpOpenedBy(window->helpButton1, press, release, Qt::MouseButton(button)),
                 opens ? anchor : QStringList());
        QCOMPARE(helpOpenedByHandlers(window, release),
                 HelpButton::releaseOpens(release.x(), release.y()) ? anchor : QStringList());
    }

    // "Export" asks for a file with the format's type and name, writes it and closes the dialog.
    void exports_data()
    {
        QTest::addColumn<QString>("kind"); // the radio buttons clicked, in order
        QTest::addColumn<bool>("letters");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("format"); // vector, pict, png or jpeg

        QTest::newRow("at once: vector, no letters")
            << "" << false << "Untitled.pict\nimage/x-macpict (*.pict)"
            << "vector";
        QTest::newRow("vector with letters") << "" << true << "Untitled.pict\nimage/x-macpict (*.pict)"
                                             << "vector";
        QTest::newRow("bitmap PICT") << "export_as_pixel_rb" << true
                                     << "Untitled.pict\nimage/x-macpict (*.pict)"
                                     << "pict";
        QTest::newRow("PNG") << "export_as_pixel_rb export_as_PNG_rb" << false
                             << "Untitled.png\nimage/png (*.png)"
                             << "png";
        QTest::newRow("jpeg") << "export_as_pixel_rb export_as_jpeg_rb" << true
                              << "Untitled.jpg\nimage/jpeg (*.jfif *.jpe *.jpeg *.jpg)"
                              << "jpeg";
        QTest::newRow("bitmap chosen, then vector again")
            << "export_as_pixel_rb export_as_PNG_rb export_as_vector_RB" << false
            << "Untitled.pict\nimage/x-macpict (*.pict)"
            << "vector";
    }

    void exports()
    {
        QFETCH(QString, kind);
        QFETCH(bool, letters);
        QFETCH(QString, prompt);
        QFETCH(QString, format);
        // A known font name is stored so that the letters can be found in the drawing as "Nimbus
        // Mono PS 18".
        QVERIFY(XMLPreferences::SetPrefString(ExportWindow::fontKey, QStringLiteral("Nimbus Mono PS")).ok());
        QPointer<ExportWindow> window = export_window();
        window->show();
        // The radio buttons are clicked in the row's order, so the last one clicked decides the
        // format.
        for (const QString &name : kind.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            window->findChild<QRadioButton *>(name)->click();
        if (letters)
            window->include_initial_letter_cb->click();
        const QString path = m_temporary->filePath(QStringLiteral("grid.") + format);
        m_prompts->paths.enqueue(path);
        // The save prompt takes the queued path; the dialog then closes and, once the deferred
        // deletes run, is gone.
        window->export_pb->click();

        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.first().kind, QStringLiteral("save"));
        QCOMPARE(m_prompts->shown.first().explanation, prompt);
        QVERIFY(!window->isVisible());
        letClosedGo();
        QVERIFY(!window);

        const QByteArray bytes = readAll(path);
        // Bitmap exports are 155 by 155 whatever the file type, while the vector picture's frame
        // below is 176 by 176.
        if (format == QLatin1String("png") || format == QLatin1String("jpeg")) {
            const QImage image = QImage::fromData(bytes, format.toLatin1());
            QCOMPARE(image.size(), QSize(155, 155));
            return;
        }
        const PictReader pict(bytes);
        QVERIFY2(pict.ok(), qPrintable(pict.error()));
        if (format == QLatin1String("pict")) {
            QCOMPARE(pict.frame(), QRect(0, 0, 155, 155));
            QVERIFY(pict.opcodes().contains(0x009A));
            return;
        }
        QCOMPARE(pict.frame(), QRect(0, 0, 176, 176));
        QVERIFY(!pict.opcodes().contains(0x009A));
        QCOMPARE(pict.drawing().filter(QStringLiteral("line ")).size(), 16);
        int starts = 0;
        // A start is a cell whose direction is above 0. Each start gets a number drawn in Times at
        // 8 and, when letters are wanted, a letter in the stored font at 18.
        for (int r = 1; r <= Globals::CW_Size; ++r)
            for (int c = 1; c <= Globals::CW_Size; ++c)
                starts += Globals::direction(r, c) > 0 ? 1 : 0;
        QVERIFY(starts > 0);
        QCOMPARE(pict.drawing().filter(QStringLiteral("text Times 8 ")).size(), starts);
        const QStringList letterTexts = pict.drawing().filter(QStringLiteral("text Nimbus Mono PS 18 "));
        QCOMPARE(letterTexts.size(), letters ? starts : 0);
    }

    // A cancelled save dialog writes nothing, says nothing and still closes the dialog.
    void cancelledSave_data()
    {
        QTest::addColumn<QString>("bitmap"); // the format button, or empty for the vector picture
        QTest::newRow("vector") << "";
        QTest::newRow("PNG") << "export_as_PNG_rb";
    }

    void cancelledSave()
    {
        QFETCH(QString, bitmap);
        ExportWindow *window = export_window();
        window->show();
        if (!bitmap.isEmpty()) {
            window->export_as_pixel_rb->click();
            window->findChild<QRadioButton *>(bitmap)->click();
        }
        // No path is queued, so the save prompt gets none; the dialog still closes and the
        // temporary folder stays empty.
        window->export_pb->click();
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown.first().kind, QStringLiteral("save"));
        QVERIFY(!window->isVisible());
        QVERIFY(QDir(m_temporary->path()).isEmpty());
    }

    void cancelButtonAndEscapeClose_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelButtonAndEscapeClose()
    {
        QFETCH(bool, escape);
        ExportWindow *window = export_window();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Escape and Cancel both close the dialog without showing any prompt.
        if (escape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            window->export_cancel_pb->click();
        QVERIFY(!window->isVisible());
        QVERIFY(m_prompts->shown.isEmpty());
        QVERIFY(QDir(m_temporary->path()).isEmpty());
    }

    // A file that cannot be written is named in a message; nothing is left behind.
    void writeFailure()
    {
        ExportWindow *window = export_window();
        // The folder "missing" does not exist, so the write fails; the default vector format gives
        // a .pict name. The message puts two CRs between its title and the detail, which holds the
        // path and the system's reason.
        const QString path = m_temporary->filePath(QStringLiteral("missing/grid.pict"));
        m_prompts->paths.enqueue(path);
        window->export_pb->click();
        QCOMPARE(messageBoxes(),
                 QStringList{QStringLiteral("The grid could not be exported\r\rThe file \"") + path +
                             QStringLiteral("\" could not be written: No such file or directory.")});
        QVERIFY(!QFile::exists(path));
        QVERIFY(!window->isVisible());
    }

    // The menu command shows the dialog modally and counts as handled once it has closed.
    void menuCommandShowsTheDialog()
    {
        bool modal = false;
        QPointer<ExportWindow> shown;
        // The action does not return until the modal dialog closes, so the check and the Cancel
        // click run from a zero-delay timer inside the dialog's event loop.
        QTimer::singleShot(0, this, [&] {
            shown = export_window();
            modal = shown->isModal() && shown->isVisible();
            shown->export_cancel_pb->click();
        });
        QVERIFY(app()->_FileExportasGraphic_Action());
        QVERIFY(modal);
        // shown is a QPointer, so it is null if the dialog has been deleted by then.
        QVERIFY(!shown || !shown->isVisible());
    }

    void exportClues_data()
    {
        QTest::addColumn<QString>("file"); // empty: the save dialog is cancelled
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QStringList>("messages");

        // With 2 down and 2 across words, entry 1 is the first down clue and entry 3 the first
        // across; the empty entries 2 and 4 are left out.
        QTest::newRow("written") << "Clues List.txt"
                                 << QByteArray("Across Clues\nThird\n\r\nDown Clues\nFirst\n")
                                 << QStringList();
        // An empty path answers the save prompt as cancelled, which gives no file and no message.
        QTest::newRow("cancelled") << "" << QByteArray() << QStringList();
        QTest::newRow("folder missing")
            << "missing/Clues List.txt" << QByteArray()
            << QStringList{"The clues could not be exported\r\rThe file \"%1\" could "
                           "not be written: No such file or directory."};
    }

    void exportClues()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, expected);
        QFETCH(QStringList, messages);
        Globals::total_down_words = 2;
        Globals::total_across_words = 2;
        Globals::the_clues = {QString(), QStringLiteral("First"), QString(), QStringLiteral("Third"),
                              QString()};
        const QString path = file.isEmpty() ? QString() : m_temporary->filePath(file);
        m_prompts->paths.enqueue(path);
        QVERIFY(app()->_FileExportClues_Action());
        QCOMPARE(m_prompts->shown.first().kind, QStringLiteral("save"));
        QCOMPARE(m_prompts->shown.first().explanation, QStringLiteral("Clues List.txt\ntext/plain (*.txt)"));
        // The messages hold %1 for the path, which is known only once the temporary folder exists.
        messages.replaceInStrings(QStringLiteral("%1"), path);
        QCOMPARE(messageBoxes(), messages);
        // Without expected bytes, nothing at all may have been written.
        if (expected.isEmpty())
            QVERIFY(QDir(m_temporary->path()).isEmpty());
        else
            QCOMPARE(readAll(path), expected);
    }

private:
    QStringList messageBoxes() const
    {
        // Only prompts of kind "message" are kept, so the save prompt recorded before them does
        // not count.
        QStringList texts;
        for (const ScriptedPrompts::Shown &shown : m_prompts->shown)
            if (shown.kind == QLatin1String("message"))
                texts.append(shown.message);
        return texts;
    }

    // Set in init from ScriptedPrompts::install; it holds the answers queued for prompts and the
    // record of the prompts shown.
    ScriptedPrompts *m_prompts = nullptr;
    std::unique_ptr<QTemporaryDir> m_temporary;
};

QTEST_MAIN(TestExportWindow)
#include "tst_export_window.moc"
