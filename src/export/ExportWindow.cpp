/*
 * A modal dialog that exports the open grid as a picture file. A pair of radio buttons chooses a
 * vector or bitmap picture, and the format group (PICT, PNG, jpeg) is enabled only for bitmap,
 * since vector export always writes PICT. Export builds a GridPictures picture from the options
 * (initial letters wanted and their font), asks for a path, only then encodes, and writes through
 * ExportFile; the dialog closes after each attempt, whether written, cancelled or failed. The font
 * popup's choice is saved to preferences, and export_window() keeps a single dialog, parented to
 * the grid window when there is one.
 */
#include "export/ExportWindow.h"

#include "export/ExportFile.h"
#include "export/PictWriter.h"
#include "export/PictureFormats.h"
#include "framework/FormControls.h"
#include "framework/FormFonts.h"
#include "framework/FormPopup.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/Prompts.h"
#include "framework/SingleWindow.h"
#include "storage/FileTypes1.h"
#include "storage/XMLPreferences.h"
#include "window_services/GridWindow.h"
#include "window_services/PrefPrompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The format to encode, the file type whose filter the save dialog shows, and the name it
// suggests.
struct SaveChoice
{
    PictureFormats::Format format;
    std::shared_ptr<const FileType> type;
    QString defaultName;
};

// Asks for the file and writes the bytes there; a cancelled dialog writes nothing.
void saveExport(QWidget *parent, const SaveChoice &choice,
                const std::function<std::optional<QByteArray>()> &encode)
{
    // A choice without a type gives the dialog an empty filter.
    const QString filter = choice.type ? choice.type->nameFilter() : QString();
    const QString path = Prompts::current().saveFile(parent, QString(), choice.defaultName, filter);
    if (path.isEmpty())
        return;
    // Encoding waits until a path is chosen, so a cancelled dialog costs no encoding; an empty
    // optional is reported as a failure to encode in the format's name.
    const std::optional<QByteArray> bytes = encode();
    if (!bytes) {
        Prompts::current().message(parent,
                                   ExportFile::encodeFailedMessage(PictureFormats::name(choice.format)));
        return;
    }
    // A failed write has been told under its heading; nothing follows it.
    (void)ExportFile::write(parent, ExportFile::gridFailedHeading, path, *bytes);
}

} // namespace

ExportWindow::ExportWindow(QWidget *parent) : QDialog(parent)
{
    Layout();
    CreateControls();
}

void ExportWindow::Layout()
{
    setWindowTitle(QStringLiteral("Export the Grid"));
    // CustomizeWindowHint keeps only the hints listed, a title and a close button, and the fixed
    // size keeps the dialog from being resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(windowWidth, windowHeight);
}

void ExportWindow::CreateControls()
{
    using FormControls::create;
    using FormControls::createOnForm;

    export_type_gb = create<QGroupBox>(this, "export_type_gb", QRect(20, 74, 185, 98));
    // Disabled at first because the vector kind starts checked below.
    export_type_gb->setEnabled(false);
    export_as_PICT_rb = createOnForm<QRadioButton>(this, export_type_gb, "export_as_PICT_rb",
                                                   QRect(51, 89, 120, 20), QStringLiteral("Export as PICT"));
    export_as_PICT_rb->setChecked(true);
    export_as_PNG_rb = createOnForm<QRadioButton>(this, export_type_gb, "export_as_PNG_rb",
                                                  QRect(51, 115, 120, 20), QStringLiteral("Export as PNG"));
    export_as_jpeg_rb = createOnForm<QRadioButton>(this, export_type_gb, "export_as_jpeg_rb",
                                                   QRect(51, 142, 120, 20), QStringLiteral("Export as jpeg"));
    // Two exclusive groups: the format buttons, and the picture kinds.
    auto *formats = new QButtonGroup(this);
    for (QRadioButton *button : {export_as_PICT_rb, export_as_PNG_rb, export_as_jpeg_rb})
        formats->addButton(button);

    export_as_vector_RB = create<QRadioButton>(this, "export_as_vector_RB", QRect(20, 14, 176, 20),
                                               QStringLiteral("Export as Vector Graphic"));
    export_as_vector_RB->setChecked(true);
    FormControls::bindAction(export_as_vector_RB, this, [this] { export_as_vector_RB_Action(); });
    export_as_pixel_rb = create<QRadioButton>(this, "export_as_pixel_rb", QRect(20, 42, 185, 20),
                                              QStringLiteral("Export as bitmap Graphic"));
    FormControls::bindAction(export_as_pixel_rb, this, [this] { export_as_pixel_rb_Action(); });
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(export_as_vector_RB);
    kinds->addButton(export_as_pixel_rb);

    // Without auto-default, focus alone does not make either button the dialog's default, so
    // Return does not export or cancel.
    export_pb = create<QPushButton>(this, "export_pb", QRect(98, 240, 70, 20), QStringLiteral("Export"));
    export_pb->setAutoDefault(false);
    connect(export_pb, &QPushButton::clicked, this, &ExportWindow::export_pb_Action);

    export_initial_letter_font_pu =
        create<FormPopup>(this, "export_initial_letter_font_pu", QRect(20, 208, 179, 20));
    export_initial_letter_font_pu->setAccessibleName(QStringLiteral("Initial Letters Font"));
    // Enabled only once Include Initial Letters is checked, which starts unchecked.
    export_initial_letter_font_pu->setEnabled(false);
    export_initial_letter_font_pu_Open();
    // Bound after the open step, so the row it selects is not taken as the user's choice.
    connect(export_initial_letter_font_pu, &QComboBox::currentIndexChanged, this,
            &ExportWindow::export_initial_letter_font_pu_Change);

    include_initial_letter_cb = create<QCheckBox>(this, "include_initial_letter_cb", QRect(20, 184, 179, 20),
                                                  QStringLiteral("Include Initial Letters"));
    FormControls::bindAction(include_initial_letter_cb, this, [this] { include_initial_letter_cb_Action(); });

    export_cancel_pb =
        create<QPushButton>(this, "export_cancel_pb", QRect(20, 240, 66, 20), QStringLiteral("Cancel"));
    export_cancel_pb->setAutoDefault(false);
    connect(export_cancel_pb, &QPushButton::clicked, this, &ExportWindow::export_cancel_pb_Action);

    helpButton1 =
        create<HelpButton>(this, "helpButton1", QRect(182, 240, HelpButton::side, HelpButton::side));
    helpButton1->setAnchor(helpAnchor);
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
}

void ExportWindow::export_as_vector_RB_Action()
{
    // Both kind handlers derive the group's state from their own button; the two buttons are
    // exclusive, so either gives the same answer.
    export_type_gb->setEnabled(!export_as_vector_RB->isChecked());
}

void ExportWindow::export_as_pixel_rb_Action()
{
    export_type_gb->setEnabled(export_as_pixel_rb->isChecked());
}

void ExportWindow::export_pb_Action()
{
    // Pixel checked exports in the chosen format; otherwise the vector picture goes out as PICT.
    if (export_as_pixel_rb->isChecked())
        export_pixel_graphic();
    else
        export_vector_graphic_as_pict();
}

void ExportWindow::export_initial_letter_font_pu_Open()
{
    // The font comes from preferences, defaultFont when none is stored.
    export_font = PrefPrompts::value(XMLPreferences::GetPrefString(fontKey, defaultFont));
    // The system's first family is not offered.
    export_initial_letter_font_pu->addItems(QFontDatabase::families().mid(1));
    int selected = -1;
    // The last row whose name matches without regard to case is kept; with no match, -1 leaves no
    // row selected while export_font keeps the preference's name.
    for (int row = 0; row < export_initial_letter_font_pu->count(); ++row)
        if (export_initial_letter_font_pu->itemText(row).compare(export_font, Qt::CaseInsensitive) == 0)
            selected = row;
    export_initial_letter_font_pu->setCurrentIndex(selected);
    FormFonts::showFontInForce(export_initial_letter_font_pu, export_font);
}

void ExportWindow::export_initial_letter_font_pu_Change()
{
    // An index of -1 has no text, so nothing is stored for it.
    if (export_initial_letter_font_pu->currentIndex() < 0)
        return;
    export_font = export_initial_letter_font_pu->currentText();
    // Saved at once, so the next time the popup opens it selects this font.
    PrefPrompts::show(XMLPreferences::SetPrefString(fontKey, export_font));
}

void ExportWindow::include_initial_letter_cb_Action()
{
    const bool checked = include_initial_letter_cb->isChecked();
    export_initial_letter_font_pu->setEnabled(checked);
    // pictureOptions() reads this flag, not the check box.
    exported_letters_wanted = checked;
}

void ExportWindow::export_cancel_pb_Action()
{
    close();
}

bool ExportWindow::helpButton1_MouseDown()
{
    return helpButton1->MouseDown();
}

void ExportWindow::helpButton1_MouseUp(int x, int y)
{
    helpButton1->MouseUp(x, y);
}

GridPictures::Options ExportWindow::pictureOptions() const
{
    // The font is passed whether or not letters are wanted.
    return {exported_letters_wanted, export_font};
}

void ExportWindow::export_pixel_graphic()
{
    const QImage picture = GridPictures::bitmapPicture(pictureOptions());
    // PNG is the fallback; the PICT or jpeg button, when checked, replaces it, and PICT starts
    // checked.
    SaveChoice choice{PictureFormats::Format::Png, FileTypes1::Png(), QStringLiteral("Untitled.png")};
    if (export_as_PICT_rb->isChecked())
        choice = {PictureFormats::Format::Pict, FileTypes1::ImageXMacpict(), QStringLiteral("Untitled.pict")};
    else if (export_as_jpeg_rb->isChecked())
        choice = {PictureFormats::Format::Jpeg, FileTypes1::Jpeg(), QStringLiteral("Untitled.jpg")};
    // The lambda captures by reference, which holds because saveExport calls it before returning.
    saveExport(this, choice, [&] { return PictureFormats::encode(picture, choice.format); });
    close();
}

void ExportWindow::export_vector_graphic_as_pict()
{
    const VectorPicture picture = GridPictures::vectorPicture(pictureOptions());
    const SaveChoice choice{PictureFormats::Format::Pict, FileTypes1::ImageXMacpict(),
                            QStringLiteral("Untitled.pict")};
    saveExport(this, choice, [&]() -> std::optional<QByteArray> {
        // With exported_vector_pict_wanted set, the picture is written as a vector PICT; otherwise
        // it is rasterised and written as a bitmap PICT, both under the PICT choice.
        if (exported_vector_pict_wanted)
            return PictWriter::vectorPict(picture);
        return PictWriter::bitmapPict(GridPictures::rasterise(picture));
    });
    close();
}

void ExportWindow::ShowModal()
{
    // exec() blocks until the dialog closes.
    exec();
}

ExportWindow *export_window()
{
    static SingleWindow<ExportWindow> window;
    // The lambda creates the dialog when SingleWindow has none; without a grid window the dialog
    // has no parent.
    return window.get([] {
        GridWindow *main = GridWindows::get();
        return new ExportWindow(main ? main->asWidget() : nullptr);
    });
}
