#pragma once

#include "clues/OnlineDictionary.h"
#include "framework/Drawer.h"
#include "framework/HelpButton.h"

#include <array>

class QLabel;
class QPushButton;
class UpDownArrows;
class WebPane;

// The "Online Dictionary" drawer of the clue window: a word's page from one of four online
// dictionaries, switched with the arrows, and "Copy and Paste as Clue", which takes the text selected
// on the page as the clue of the word shown. The program's only use of the network.
class OnlineDictionaryWindow : public Drawer
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Online Dictionary");
    static inline const QString errorMessage = QStringLiteral("Error in HTMLViewer");
    static constexpr int designWidth = 605;
    static constexpr int designHeight = 485;

    explicit OnlineDictionaryWindow(QWidget *cluesWindow);

    WebPane *HTMLViewer1 = nullptr;
    QPushButton *PushButton2 = nullptr;
    QLabel *dictionary_number = nullptr;
    UpDownArrows *UpDownArrows1 = nullptr;
    QPushButton *PushButton1 = nullptr;
    HelpButton *helpButton1 = nullptr;
    // The help button's press and release, as the form names them; the button does the work.
    bool helpButton1_MouseDown() { return helpButton1->MouseDown(); }
    void helpButton1_MouseUp(int x, int y) { helpButton1->MouseUp(x, y); }

    // The address prefix of each service 1 to 4 (element 0 unused), and the service in use.
    std::array<QString, OnlineDictionary::services + 1> URL;
    int URLIndex = 1;

    void HTMLViewer1_Error(int code, const QString &description);
    void HTMLViewer1_Open();
    void PushButton1_Action();
    void PushButton2_Action();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void Event_Open();
    void Event_Close();
    // Loads the page of the word at the service in use.
    void show_URL(const QString &word);
    // The address that show_URL loads for a word.
    QUrl addressOf(const QString &word) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreateControls();
    void placeControls();
    void switchService(int service);
};

// The open drawer, or a new one beside the clue window (which is created when it is not open).
OnlineDictionaryWindow *online_dictionary_window();
// The open drawer; null when there is none.
OnlineDictionaryWindow *open_online_dictionary_window();
// Closes the drawer when it is open; either way it ends closed and not looking online.
void close_online_dictionary_window();
