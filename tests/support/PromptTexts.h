#pragma once

#include <QStringList>

class ScriptedPrompts;

// What scripted prompts showed, one text per prompt: "kind: message | explanation", followed by
// " [button, button]" for a dialog with named buttons.
QStringList shownTexts(const ScriptedPrompts *prompts);
