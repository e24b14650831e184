#pragma once

#include <QLineEdit>

// A text field with an input mask: blanks to type into and fixed characters between them. A screen
// reader reads it as it is shown (its display text): each blank and fixed character in its place, so
// that the field's length and where its fixed characters stand are heard; Qt would give only the
// characters typed and fixed (its text, which is what the field holds). Edits through the accessibility
// interface act on the shown text as the keys do: at a place of it, filling its blanks.
class MaskedField : public QLineEdit
{
    Q_OBJECT

public:
    explicit MaskedField(QWidget *parent = nullptr);

    // Text the user enters at the cursor, over the selection if there is one: what the edit commands and
    // the accessibility interface insert. Here as Qt inserts it.
    virtual void enterText(const QString &text);
};
