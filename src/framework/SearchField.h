#pragma once

#include <QLineEdit>
#include <functional>

class QAction;

// A one-line search field with a magnifying-glass icon, a placeholder text shown while it is empty and
// a cancel button inside that empties it. Icon, button and placeholder start off.
class SearchField : public QLineEdit
{
    Q_OBJECT

public:
    explicit SearchField(QWidget *parent = nullptr);

    void setCancelButton(bool shown);
    bool hasCancelButton() const { return m_cancelShown; }
    void setDescriptiveText(const QString &text) { setPlaceholderText(text); }
    QString descriptiveText() const { return placeholderText(); }
    void setSearchIcon(bool shown);
    bool hasSearchIcon() const;
    QAction *cancelAction() const { return m_cancel; }

    // The first row, counted from 0, whose text begins with the typed text (letter case ignored);
    // -1 when none does. An empty text matches row 0 of a list that has rows.
    static int firstRowBeginning(const QString &text, int rowCount,
                                 const std::function<QString(int)> &rowText);

signals:
    // The user changed the text (typing, deleting, pasting); not sent for setText().
    void textChangedByUser(const QString &text);
    // The cancel button was clicked; the field is empty by then.
    void cancelled();

private:
    void updateCancel();

    QAction *m_search;
    QAction *m_cancel;
    bool m_cancelShown = false;
};
