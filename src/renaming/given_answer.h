#ifndef RENUMBER_RENAMING_GIVEN_ANSWER_H_
#define RENUMBER_RENAMING_GIVEN_ANSWER_H_

#include <cstdint>
#include <optional>

/// An answer for the dialogue to give, shown as if typed; nothing where the
/// question is asked.
using GivenAnswer = std::optional<std::int32_t>;

#endif  // RENUMBER_RENAMING_GIVEN_ANSWER_H_
