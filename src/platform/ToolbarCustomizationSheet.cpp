/*
 * Runs a window-modal sheet for editing a toolbar's item list. It keeps three entry lists:
 * allowed, defaults and the working current_. The allowed and current_ lists appear in two list
 * widgets, and the display mode and size sit in a popup and a checkbox. Every edit (add, remove,
 * move, default set) changes current_ first, then calls fillCurrentList, which rebuilds the
 * right-hand list from current_ and refreshes the buttons. A drag in that list works the other
 * way: takeOrderFromList reads the new row order back into current_. The caller reads
 * currentEntries, displayMode and displaySize once the sheet is accepted.
 */
#include "platform/ToolbarCustomizationSheet.h"

#include "framework/FormPopup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Display modes and sizes of the platform toolbar, as the sheet's controls offer them.
constexpr int kModeIconAndLabel = 1;
// These values are the popup's item data, so displayMode returns one of 1, 2 or 3 directly.
constexpr int kModeIconOnly = 2;
constexpr int kModeLabelOnly = 3;
constexpr int kSizeNormal = 1;
constexpr int kSizeSmall = 2;

// The caller's list widget takes ownership of the new item. An empty label falls back to the
// identifier, so no row is blank. The identifier is also kept under Qt::UserRole on the item.
QListWidgetItem *listItem(const ToolbarSheetEntry &entry)
{
    auto *item = new QListWidgetItem(entry.icon, entry.label.isEmpty() ? entry.identifier : entry.label);
    item->setData(Qt::UserRole, entry.identifier);
    return item;
}

} // namespace

// The three lists are copied, so edits touch only the sheet's own current_ until the caller reads
// it back.
ToolbarCustomizationSheet::ToolbarCustomizationSheet(QWidget *parent, const QList<ToolbarSheetEntry> &allowed,
                                                     const QList<ToolbarSheetEntry> &defaults,
                                                     const QList<ToolbarSheetEntry> &current, int displayMode,
                                                     int displaySize)
    : QDialog(parent), allowed_(allowed), defaults_(defaults), current_(current)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Customize Toolbar"));
    CreateControls();
    // Mode 0 is treated as icon and label. A mode the popup does not hold gives findData -1, and
    // qMax turns that into row 0. For example, mode 7 shows "Icon & Text".
    showPopup->setCurrentIndex(
        qMax(0, showPopup->findData(displayMode == 0 ? kModeIconAndLabel : displayMode)));
    // Any size other than kSizeSmall leaves the box unchecked, so 0 and 1 both read back as
    // kSizeNormal.
    smallSizeCheckbox->setChecked(displaySize == kSizeSmall);
    fillCurrentList(-1);
}

void ToolbarCustomizationSheet::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QGridLayout;
    auto *allowedLabel = new QLabel(tr("Items you can add:"), this);
    lists->addWidget(allowedLabel, 0, 0);
    auto *currentLabel = new QLabel(tr("Items on the toolbar, in order:"), this);
    lists->addWidget(currentLabel, 0, 2);

    allowedList = new QListWidget(this);
    allowedList->setObjectName(QStringLiteral("allowedItems"));
    allowedLabel->setBuddy(allowedList);
    // A list is not named by its label; the names say what the short labels leave to the layout.
    allowedList->setAccessibleName(tr("Items You Can Add"));
    allowedList->setIconSize(QSize(32, 32));
    for (const ToolbarSheetEntry &entry : std::as_const(allowed_))
        allowedList->addItem(listItem(entry));
    lists->addWidget(allowedList, 1, 0);

    auto *middle = new QVBoxLayout;
    addButton = new QPushButton(tr("Add"), this);
    addButton->setObjectName(QStringLiteral("addButton"));
    removeButton = new QPushButton(tr("Remove"), this);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    upButton = new QPushButton(tr("Move Up"), this);
    upButton->setObjectName(QStringLiteral("upButton"));
    downButton = new QPushButton(tr("Move Down"), this);
    downButton->setObjectName(QStringLiteral("downButton"));
    middle->addStretch();
    for (QPushButton *button : {addButton, removeButton, upButton, downButton})
        middle->addWidget(button);
    middle->addStretch();
    lists->addLayout(middle, 1, 1);

    currentList = new QListWidget(this);
    currentList->setObjectName(QStringLiteral("currentItems"));
    currentLabel->setBuddy(currentList);
    currentList->setAccessibleName(tr("Items on the Toolbar"));
    currentList->setIconSize(QSize(32, 32));
    currentList->setDragDropMode(QAbstractItemView::InternalMove);
    lists->addWidget(currentList, 1, 2);
    layout->addLayout(lists);

    auto *options = new QHBoxLayout;
    auto *defaultButton = new QPushButton(tr("Use Default Set"), this);
    defaultButton->setObjectName(QStringLiteral("defaultButton"));
    options->addWidget(defaultButton);
    options->addStretch();
    auto *showLabel = new QLabel(tr("Show:"), this);
    options->addWidget(showLabel);
    showPopup = new FormPopup(this);
    showPopup->setObjectName(QStringLiteral("showPopup"));
    showLabel->setBuddy(showPopup);
    showPopup->setAccessibleName(tr("Show Items As"));
    showPopup->addItem(tr("Icon & Text"), kModeIconAndLabel);
    showPopup->addItem(tr("Icon Only"), kModeIconOnly);
    showPopup->addItem(tr("Text Only"), kModeLabelOnly);
    options->addWidget(showPopup);
    smallSizeCheckbox = new QCheckBox(tr("Use Small Size"), this);
    smallSizeCheckbox->setObjectName(QStringLiteral("smallSizeCheckbox"));
    options->addWidget(smallSizeCheckbox);
    layout->addLayout(options);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Done"));
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(defaultButton, &QPushButton::clicked, this, &ToolbarCustomizationSheet::useDefaultSet);
    // Inserts just after the selected toolbar row, or at the end when none is selected. For
    // example, with row 2 selected the new entry lands at position 3.
    connect(addButton, &QPushButton::clicked, this, [this] {
        const int at = currentList->currentRow();
        addAllowedItem(allowedList->currentRow(), at < 0 ? -1 : at + 1);
    });
    connect(allowedList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { addAllowedItem(allowedList->row(item)); });
    connect(removeButton, &QPushButton::clicked, this,
            [this] { removeCurrentItem(currentList->currentRow()); });
    // No bounds check is needed here; moveCurrentItem refuses row 0 moving to -1, and the last row
    // moving past the end.
    connect(upButton, &QPushButton::clicked, this, [this] {
        const int row = currentList->currentRow();
        moveCurrentItem(row, row - 1);
    });
    connect(downButton, &QPushButton::clicked, this, [this] {
        const int row = currentList->currentRow();
        moveCurrentItem(row, row + 1);
    });
    connect(allowedList, &QListWidget::currentRowChanged, this, &ToolbarCustomizationSheet::updateButtons);
    connect(currentList, &QListWidget::currentRowChanged, this, &ToolbarCustomizationSheet::updateButtons);
    // A drag inside the list reorders the rows; the entries follow them.
    connect(currentList->model(), &QAbstractItemModel::rowsMoved, this,
            &ToolbarCustomizationSheet::takeOrderFromList, Qt::QueuedConnection);
}

void ToolbarCustomizationSheet::fillCurrentList(int selectRow)
{
    // Blocks currentRowChanged while the list is cleared and refilled, and calls updateButtons
    // once at the end instead.
    const QSignalBlocker blocker(currentList);
    currentList->clear();
    for (qsizetype i = 0; i < current_.size(); ++i) {
        QListWidgetItem *item = listItem(current_.at(i));
        // Records each row's index into current_ at fill time; after a drag, takeOrderFromList
        // maps the moved rows back through these indices.
        item->setData(Qt::UserRole + 1, int(i));
        currentList->addItem(item);
    }
    currentList->setCurrentRow(selectRow);
    updateButtons();
}

// For example, if a drag leaves the rows holding indices 2, 0, 1, then current_ becomes entries 2,
// 0, 1, and the refill renumbers them 0, 1, 2.
void ToolbarCustomizationSheet::takeOrderFromList()
{
    QList<ToolbarSheetEntry> ordered;
    for (int row = 0; row < currentList->count(); ++row)
        ordered.append(current_.at(currentList->item(row)->data(Qt::UserRole + 1).toInt()));
    current_ = ordered;
    fillCurrentList(currentList->currentRow());
}

void ToolbarCustomizationSheet::updateButtons()
{
    const int row = currentList->currentRow();
    addButton->setEnabled(canAdd(allowedList->currentRow()));
    removeButton->setEnabled(canRemove(row));
    upButton->setEnabled(row > 0);
    // Down is enabled only when a row is selected and it is not the last one.
    downButton->setEnabled(row >= 0 && row + 1 < current_.size());
}

QStringList ToolbarCustomizationSheet::allowedIdentifiers() const
{
    QStringList identifiers;
    for (const ToolbarSheetEntry &entry : allowed_)
        identifiers.append(entry.identifier);
    return identifiers;
}

QStringList ToolbarCustomizationSheet::currentIdentifiers() const
{
    QStringList identifiers;
    for (const ToolbarSheetEntry &entry : current_)
        identifiers.append(entry.identifier);
    return identifiers;
}

int ToolbarCustomizationSheet::displayMode() const
{
    return showPopup->currentData().toInt();
}

int ToolbarCustomizationSheet::displaySize() const
{
    return smallSizeCheckbox->isChecked() ? kSizeSmall : kSizeNormal;
}

bool ToolbarCustomizationSheet::canAdd(int allowedRow) const
{
    if (allowedRow < 0 || allowedRow >= allowed_.size())
        return false;
    const ToolbarSheetEntry &entry = allowed_.at(allowedRow);
    // The comparison ignores case, so "Search" on the toolbar blocks adding "search" unless the
    // allowed entry permits duplicates.
    return entry.allowDuplicates || !currentIdentifiers().contains(entry.identifier, Qt::CaseInsensitive);
}

bool ToolbarCustomizationSheet::canRemove(int currentRow) const
{
    // Entries marked cantBeRemoved stay whatever the row.
    return currentRow >= 0 && currentRow < current_.size() && !current_.at(currentRow).cantBeRemoved;
}

bool ToolbarCustomizationSheet::addAllowedItem(int allowedRow, int position)
{
    if (!canAdd(allowedRow))
        return false;
    // Any position outside 0 to size, including -1, appends at the end.
    if (position < 0 || position > current_.size())
        position = int(current_.size());
    ToolbarSheetEntry entry = allowed_.at(allowedRow);
    // The copy gets item 0: it stands for a toolbar item still to be made, not for the allowed
    // entry's item.
    entry.item = 0;
    current_.insert(position, entry);
    fillCurrentList(position);
    return true;
}

bool ToolbarCustomizationSheet::removeCurrentItem(int currentRow)
{
    if (!canRemove(currentRow))
        return false;
    current_.removeAt(currentRow);
    // Selects the row that moved into the gap, or the new last row. For example, removing row 2 of
    // 3 selects row 1; removing the only row selects -1, which means none.
    fillCurrentList(qMin<int>(currentRow, int(current_.size()) - 1));
    return true;
}

bool ToolbarCustomizationSheet::moveCurrentItem(int from, int to)
{
    if (from < 0 || to < 0 || from >= current_.size() || to >= current_.size())
        return false;
    // QList::move shifts the rows in between, and the moved entry stays selected at to.
    current_.move(from, to);
    fillCurrentList(to);
    return true;
}

void ToolbarCustomizationSheet::useDefaultSet()
{
    // Replaces the whole working list and leaves no row selected.
    current_ = defaults_;
    fillCurrentList(-1);
}
