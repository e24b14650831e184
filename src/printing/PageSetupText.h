#pragma once

#include <QPageLayout>
#include <QString>
#include <optional>

// The settings text of a page setup: the page size, the orientation and the margins of a page layout
// as one line of text that reads back to the same layout.
namespace page_setup_text {

QString write(const QPageLayout &layout);
// The layout the text describes; none for a text this program did not write.
[[nodiscard]] std::optional<QPageLayout> read(const QString &text);

} // namespace page_setup_text
