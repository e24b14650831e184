#pragma once

#include <QDialog>

class HelpButton;
class QLabel;
class QLineEdit;
class QPushButton;

// "New Theme": the modal dialog that creates an empty theme dictionary and chooses it in the
// "Dictionary Maintenance" window. It has no close box; Escape and the window manager's close act as
// "Cancel".
class NewThemeWindow : public QDialog
{
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("New Theme");
    static constexpr int formWidth = 330;
    static constexpr int formHeight = 150;
    static const QString instructions;

    explicit NewThemeWindow(QWidget *parent = nullptr);

    QLineEdit *theme_name_field = nullptr;
    QLabel *StaticText1 = nullptr;
    QPushButton *create_theme_button = nullptr;
    QPushButton *cancel_button = nullptr;
    HelpButton *helpButton1 = nullptr;

    // Shows the dialog modal and returns once it has closed.
    void ShowModal();
    void create_theme_button_Action();
    void cancel_button_Action();
    bool helpButton1_MouseDown();
    void helpButton1_MouseUp(int x, int y);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void CreateControls();
};

// The open "New Theme" dialog, or a new one (not yet shown).
NewThemeWindow *new_theme_window();
