#pragma once

// Whether the Qt the program runs on is the one it was built with. A few pieces read data that Qt keeps
// in its private headers, laid out as there only in that version (the build asks for a minimum version
// only); on any other, each of them does without.
namespace BuiltQt {
bool isRunning();
} // namespace BuiltQt
