#ifndef RENUMBER_DIALOGUE_ASK_H_
#define RENUMBER_DIALOGUE_ASK_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "dialogue/console.h"

/// Writes `prompt` with no line end, flushes it, and reads one answer as
/// formatted integer extraction does: white space is skipped, then an
/// optional sign and digits are read, and the rest stays for the next answer.
/// An answer that is not a whole number in the signed 32-bit range is named
/// on the error stream, the rest of its line is dropped, and the question is
/// asked again. Returns nothing when the input ends before an answer.
std::optional<std::int32_t> ask(const Console& console, std::string_view prompt);

#endif  // RENUMBER_DIALOGUE_ASK_H_
