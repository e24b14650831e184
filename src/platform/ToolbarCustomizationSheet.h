#pragma once

#include "platform/CFRuntime.h"

#include <QDialog>
#include <QIcon>
#include <QList>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

// One item as the customisation sheet shows it.
struct ToolbarSheetEntry
{
    QString identifier;
    QString label;
    QIcon icon;
    bool allowDuplicates = false;
    bool cantBeRemoved = false;
    CFTypeRef item = 0; // the toolbar's item this entry stands for; 0 for one still to be made
};

// The toolbar's customisation sheet: the items the toolbar allows, the items it shows now in their
// order, and the default set. Items can be added, removed and moved; one marked as not removable
// stays. The result is read once the sheet is accepted.
class ToolbarCustomizationSheet : public QDialog
{
    Q_OBJECT

public:
    ToolbarCustomizationSheet(QWidget *parent, const QList<ToolbarSheetEntry> &allowed,
                              const QList<ToolbarSheetEntry> &defaults,
                              const QList<ToolbarSheetEntry> &current, int displayMode, int displaySize);

    QStringList allowedIdentifiers() const;
    QStringList currentIdentifiers() const;
    const QList<ToolbarSheetEntry> &currentEntries() const { return current_; }
    int displayMode() const;
    int displaySize() const;

    // Whether the allowed item can go on the toolbar: once only, unless it allows duplicates.
    bool canAdd(int allowedRow) const;
    bool canRemove(int currentRow) const;
    // Adds the allowed item at position (the end when -1).
    bool addAllowedItem(int allowedRow, int position = -1);
    bool removeCurrentItem(int currentRow);
    bool moveCurrentItem(int from, int to);
    void useDefaultSet();

private:
    void CreateControls();
    void fillCurrentList(int selectRow);
    void updateButtons();
    void takeOrderFromList();

    QList<ToolbarSheetEntry> allowed_;
    QList<ToolbarSheetEntry> defaults_;
    QList<ToolbarSheetEntry> current_;
    QListWidget *allowedList = nullptr;
    QListWidget *currentList = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *removeButton = nullptr;
    QPushButton *upButton = nullptr;
    QPushButton *downButton = nullptr;
    QComboBox *showPopup = nullptr;
    QCheckBox *smallSizeCheckbox = nullptr;
};
