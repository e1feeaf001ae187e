// A failure as the window shows it: in the user's language, by its kind.
#pragma once

#include "base/result.h"
#include "engine/file_outcome.h"

#include <QString>

namespace deckwright {

// In English, the failure's description as it is. Translated, a sentence for the failure's kind followed by the
// English description, which holds the detail (the part of the file, the system's words) and what a report to
// us needs.
QString FailureText(const Failure& failure);
// The outcome's first cause so shown; empty when nothing went wrong.
QString FirstCauseText(const FileOutcome& outcome);

} // namespace deckwright
