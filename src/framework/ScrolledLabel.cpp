/*
 * Builds a wrapped label inside a frameless scroll area and finds that area again from the label
 * alone. setText keeps the area's accessible name equal to the label's text. growthFor measures
 * candidate texts on a detached label with the same font and margins at the area's inner width.
 * growToShow applies that growth and pushes lower sibling controls down by the same amount.
 */
#include "framework/ScrolledLabel.h"

#include "framework/FormControls.h"

#include <QLabel>
#include <QScrollArea>

namespace ScrolledLabel {

QLabel *create(QWidget *form, QWidget *parent, const char *areaName, const char *labelName,
               const QRect &place, const QString &text)
{
    auto *area = FormControls::createOnForm<QScrollArea>(form, parent, areaName, place);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    auto *label = FormControls::create<QLabel>(area, labelName, QRect(), text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setWidget(label);
    area->setAccessibleName(text);
    return label;
}

void setText(QLabel *label, const QString &text)
{
    label->setText(text);
    if (QWidget *area = areaOf(label))
        area->setAccessibleName(text);
}

QWidget *areaOf(const QLabel *label)
{
    QWidget *viewport = label->parentWidget();
    auto *area = viewport ? qobject_cast<QScrollArea *>(viewport->parentWidget()) : nullptr;
    // The label's parent is the viewport and the viewport's parent is the area; requiring the
    // area's widget to be the label rejects any other widget that merely sits in a scroll area's
    // viewport.
    return area && area->widget() == label ? area : nullptr;
}

int growthFor(const QLabel *label, const QStringList &texts)
{
    auto *area = qobject_cast<QScrollArea *>(areaOf(label));
    if (!area)
        return 0;
    // Measured on a copy, so the label shows no passing text and sends no change.
    QLabel measure;
    measure.setFont(label->font());
    measure.setWordWrap(true);
    measure.setAlignment(label->alignment());
    measure.setMargin(label->margin());
    measure.setIndent(label->indent());
    measure.setContentsMargins(label->contentsMargins());
    // Inner size excludes the frame on both sides. For example, with an inner height of 60 and a
    // tallest text of 90 the growth is 30; a tallest text of 50 gives 0.
    const int width = area->width() - 2 * area->frameWidth();
    int tallest = 0;
    for (const QString &text : texts) {
        measure.setText(text);
        tallest = qMax(tallest, measure.heightForWidth(width));
    }
    return qMax(0, tallest - (area->height() - 2 * area->frameWidth()));
}

int growToShow(QLabel *label, const QStringList &texts)
{
    QWidget *area = areaOf(label);
    const int growth = growthFor(label, texts);
    if (!area || growth == 0)
        return 0;
    const int bottom = area->geometry().bottom();
    // Only direct children whose top lies below the area's bottom edge move; a control beside the
    // area that overlaps it vertically stays where it is.
    for (QWidget *control : area->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control != area && control->y() > bottom)
            control->move(control->x(), control->y() + growth);
    area->resize(area->width(), area->height() + growth);
    return growth;
}

} // namespace ScrolledLabel
