#include "framework/SearchField.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

QIcon magnifier()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(100, 100, 100), 1.6));
    p.drawEllipse(QRectF(2.5, 2.5, 8, 8));
    p.setPen(QPen(QColor(100, 100, 100), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
    return QIcon(pixmap);
}

// The line edit shows an action as a button of its own, made anew each time the action is added; a
// screen reader reads the button by what it does and, since a window may have two search fields, by
// the field's name: "Clear (Find a Word)".
void nameButtonOf(QAction *action, QLineEdit *field, const QString &does)
{
    const QString fieldName = field->accessibleName();
    const QString name = fieldName.isEmpty() ? does : QStringLiteral("%1 (%2)").arg(does, fieldName);
    for (QObject *shown : action->associatedObjects())
        if (auto *button = qobject_cast<QWidget *>(shown); button && button != field)
            button->setAccessibleName(name);
}

} // namespace

SearchField::SearchField(QWidget *parent)
    : QLineEdit(parent), m_search(new QAction(magnifier(), QString(), this)),
      m_cancel(new QAction(style()->standardIcon(QStyle::SP_LineEditClearButton), QString(), this))
{
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setToolTip(QStringLiteral("Clear"));
    connect(m_cancel, &QAction::triggered, this, [this] {
        clear();
        emit cancelled();
    });
    connect(this, &QLineEdit::textEdited, this, &SearchField::textChangedByUser);
    connect(this, &QLineEdit::textChanged, this, &SearchField::updateCancel);
}

void SearchField::setCancelButton(bool shown)
{
    m_cancelShown = shown;
    updateCancel();
}

void SearchField::setSearchIcon(bool shown)
{
    if (shown == hasSearchIcon())
        return;
    if (shown) {
        addAction(m_search, QLineEdit::LeadingPosition);
        nameButtonOf(m_search, this, QStringLiteral("Search"));
    } else {
        removeAction(m_search);
    }
}

bool SearchField::hasSearchIcon() const
{
    return actions().contains(m_search);
}

void SearchField::updateCancel()
{
    // The button shows only while there is something to cancel.
    const bool visible = m_cancelShown && !text().isEmpty();
    const bool present = actions().contains(m_cancel);
    if (visible && !present) {
        addAction(m_cancel, QLineEdit::TrailingPosition);
        nameButtonOf(m_cancel, this, m_cancel->toolTip());
    } else if (!visible && present) {
        removeAction(m_cancel);
    }
}

int SearchField::firstRowBeginning(const QString &text, int rowCount,
                                   const std::function<QString(int)> &rowText)
{
    for (int row = 0; row < rowCount; ++row)
        if (rowText(row).left(text.size()).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}
