#pragma once

#include <QString>

class QWidget;

// The checks every word or phrase passes before it is placed in the grid or written to a word list,
// with their messages.
namespace WordChecks {

// Why the text may not go into the grid (WordRules::refusal); empty when it may.
QString refusal(const QString &text);

QString markerMessage(const QString &text);
QString unencodableMessage(const QString &text);
// The selected slot is not the one the word was chosen for any more.
QString staleSlotMessage();

// Shows the refusal of the text and answers false, or answers true when there is none.
bool acceptable(QWidget *parent, const QString &text);
// Places Globals::word_to_be_inserted in the selected slot, or shows why the slot no longer takes it.
bool place(QWidget *parent);

} // namespace WordChecks
