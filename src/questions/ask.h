#ifndef RENUMBER_QUESTIONS_ASK_H_
#define RENUMBER_QUESTIONS_ASK_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "questions/dialogue_streams.h"

/// Writes `prompt` with no line end, flushes it, and reads one answer: white
/// space is skipped, then a word is read up to the next blank or line end,
/// which stays for the next answer. A word that is not wholly a whole number
/// in the signed 32-bit range (an optional sign, then digits) is named on the
/// error stream, with the bytes that do not print escaped; the rest of its
/// line is dropped and the question is asked again. Returns nothing when the
/// input ends before an answer; an exception that `streams.in` throws on a
/// read error passes through.
std::optional<std::int32_t> ask(const DialogueStreams& streams, std::string_view prompt);

#endif  // RENUMBER_QUESTIONS_ASK_H_
