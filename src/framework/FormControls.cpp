#include "framework/FormControls.h"

#include <QAbstractButton>
#include <QRadioButton>

namespace FormControls {

void bindAction(QAbstractButton *button, QObject *receiver, std::function<void()> handler)
{
    // A click, a key and an assistive tool's press all toggle the button; an assistive tool's toggle
    // does nothing else, so `clicked` alone would miss it.
    const bool whenChosen = qobject_cast<QRadioButton *>(button) != nullptr;
    QObject::connect(button, &QAbstractButton::toggled, receiver,
                     [whenChosen, handler = std::move(handler)](bool checked) {
                         if (checked || !whenChosen)
                             handler();
                     });
}

} // namespace FormControls
