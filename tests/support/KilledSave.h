#pragma once

#include <QtGlobal>
#include <functional>

// Saves killed at random points: a child process runs a save in a loop and is killed with SIGKILL
// after a number of whole saves and a stretch of the next one, so that what a crash leaves behind can
// be looked at.
namespace KilledSave {

// One save of the child's loop, numbered from 1; false stops the child with a failure.
using Save = std::function<bool(unsigned n)>;

// Forks a child running saves for ever, waits until it has finished `saves` of them, lets the next
// one run for `stretch` spins of a busy loop and kills the child. Gives the number of saves the child
// finished before it died (`saves` or more), or -1 when it stopped saving or died otherwise.
[[nodiscard]] int killDuringSave(const Save &save, int saves, quint32 stretch);

} // namespace KilledSave
