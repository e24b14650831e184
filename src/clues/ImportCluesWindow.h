#pragma once

#include "clues/ImportClues.h"
#include "framework/Drawer.h"
#include "framework/HelpButton.h"

class ARListBox;
class QPushButton;

// The "Import Clues" drawer of the clue window: library clues for the words without a clue (import
// mode), or every word's alternative clues (alternatives mode). A double-click writes a row's clue
// into the clue list, "Import all" every chosen row's; each write is an undoable "Paste" step of the
// clue window, and both mark the document as changed.
class ImportCluesWindow : public Drawer
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Import Clues");
    static constexpr int designWidth = 533;
    static constexpr int designHeight = 485;

    explicit ImportCluesWindow(QWidget *cluesWindow);

    ARListBox *import_clues_listbox = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *import_all_button = nullptr;
    HelpButton *helpButton1 = nullptr;
    // The help button's press and release, as the form names them; the button does the work.
    bool helpButton1_MouseDown() { return helpButton1->MouseDown(); }
    void helpButton1_MouseUp(int x, int y) { helpButton1->MouseUp(x, y); }

    void fill_list_box();
    void find_alternative_clues();
    // The rows as the last fill made them, with the check boxes as they are now.
    QList<ImportClues::Row> rows() const;

    // point: in the list's rows area.
    void import_clues_listbox_DoubleClick(const QPoint &point);
    bool import_clues_listbox_CellClick(int row, int column);
    QColor import_clues_listbox_CellTextPaint(int row, int column) const;
    void import_clues_listbox_Open();
    void import_all_button_Action();
    void PushButton1_Action();
    void Event_Open();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void placeControls();
    // Reads the library afresh; false (after the message) when a file could not be read.
    bool loadLibrary(ImportClues::Library &library);
    void showRows(const QList<ImportClues::Row> &rows);
};

// The open drawer, or a new one beside the clue window (which is created when it is not open).
ImportCluesWindow *import_clues_window();
// The open drawer; null when there is none.
ImportCluesWindow *open_import_clues_window();
// Closes the drawer when it is open; either way it ends closed with both mode flags off.
void close_import_clues_window();
