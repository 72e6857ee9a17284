#ifndef RENUMBER_PLATFORM_INTERPRETER_H_
#define RENUMBER_PLATFORM_INTERPRETER_H_

#include <string>
#include <string_view>

/// Carries out one command line of the form "ren SOURCE TARGET", where both
/// names are plain names in the current folder, and returns when it is done.
/// Never replaces an existing entry named TARGET. Any other line is refused
/// and nothing is done. Returns true on success; otherwise false with a
/// one-line description in `error`, such as
/// "cannot rename 'a.txt' to '.1.in': File exists".
bool interpret(std::string_view line, std::string& error);

#endif  // RENUMBER_PLATFORM_INTERPRETER_H_
