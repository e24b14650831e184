#pragma once

#include "export/GridPictures.h"

#include <QDialog>

class HelpButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// "Export the Grid": the modal dialog that writes the grid as a vector picture, or as a bitmap in the
// PICT, PNG or JPEG format, with or without the initial letters of the words in a chosen font.
class ExportWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ExportWindow(QWidget *parent = nullptr);

    static constexpr int windowWidth = 225;
    static constexpr int windowHeight = 282;
    static inline const QString fontKey = QStringLiteral("export_font");
    static inline const QString defaultFont = QStringLiteral("Times New Roman");
    static inline const QString helpAnchor = QStringLiteral("exportAnchor");

    bool exported_letters_wanted = false;
    QString export_font = defaultFont;
    bool exported_vector_pict_wanted = true;

    QGroupBox *export_type_gb = nullptr;
    QRadioButton *export_as_PICT_rb = nullptr;
    QRadioButton *export_as_PNG_rb = nullptr;
    QRadioButton *export_as_jpeg_rb = nullptr;
    QRadioButton *export_as_vector_RB = nullptr;
    QRadioButton *export_as_pixel_rb = nullptr;
    QPushButton *export_pb = nullptr;
    QComboBox *export_initial_letter_font_pu = nullptr;
    QCheckBox *include_initial_letter_cb = nullptr;
    QPushButton *export_cancel_pb = nullptr;
    HelpButton *helpButton1 = nullptr;

    void export_as_vector_RB_Action();
    void export_as_pixel_rb_Action();
    void export_pb_Action();
    void export_initial_letter_font_pu_Open();
    void export_initial_letter_font_pu_Change();
    void include_initial_letter_cb_Action();
    void export_cancel_pb_Action();
    bool helpButton1_MouseDown();
    void helpButton1_MouseUp(int x, int y);

    // The bitmap picture saved in the chosen format, then the dialog closed.
    void export_pixel_graphic();
    // The vector picture saved as a vector PICT, then the dialog closed.
    void export_vector_graphic_as_pict();

    // Shows the dialog modal and returns once it has closed.
    void ShowModal();

private:
    // The window's design: title, kind and size.
    void Layout();
    void CreateControls();
    GridPictures::Options pictureOptions() const;
};

// The open export dialog, or a new one with its controls' open steps run (not yet shown).
ExportWindow *export_window();
