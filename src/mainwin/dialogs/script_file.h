#pragma once

#include "mainwin/dialogs/prompts.h"

#include <QString>

namespace wdx::mainwin {

// What the dialogs for saving SQL offer.
FileFilter sqlScriptFiles();

// Writes the text in UTF-8 to the file through a temporary file beside it,
// renamed over the file once it is complete: the file then holds the whole
// text, or, on failure, what it held before. Returns the error in words,
// empty when written.
QString writeTextFile(const QString& path, const QString& text);

// Asks for a file of SQL (offering the name given) and writes the text to
// it; a failure goes to the default error display. False when cancelled or
// failed.
bool saveScriptAs(const Prompts& prompts, const QString& suggestedName, const QString& text);

} // namespace wdx::mainwin
