#pragma once

#include <QString>

class QWidget;

// Pictures of windows that the window tests save to be looked at. They go to a folder of the test
// process's own: the folder that TAVELIN_SCREENSHOTS names when it is set (each process in a folder of
// its own inside it, named after the test and its process id), else a "pictures" folder in the
// process's temporary folder, which goes when the test ends. So a build folder that cannot be written
// or two runs of one build at a time never make a test fail or mix their pictures.
namespace TestPictures {

// The folder, made when missing; empty when it cannot be made.
QString folder();
// Saves the widget as shown to "<name>.png" in the folder; false when the picture could not be written,
// with a warning that says where and why.
[[nodiscard]] bool save(QWidget *widget, const QString &name);

} // namespace TestPictures
