#pragma once

#include <QString>
#include <optional>

// The size of new grids that the preferences window sets: odd, from 7 to 33, stepped by 2.
namespace DefaultGridSize {

inline const QString key = QStringLiteral("pref_CW_size");
constexpr int defaultSize = 15;

// The size after an arrow; none when the arrow does nothing.
std::optional<int> up(int size);
std::optional<int> down(int size);
// "17 x 17" for 17.
QString label(int size);

} // namespace DefaultGridSize
