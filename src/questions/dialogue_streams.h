#ifndef RENUMBER_QUESTIONS_DIALOGUE_STREAMS_H_
#define RENUMBER_QUESTIONS_DIALOGUE_STREAMS_H_

#include <istream>
#include <ostream>

/// The streams of the dialogue: answers come from `in`, prompts go to `out`,
/// messages about the answers to `err`.
struct DialogueStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

#endif  // RENUMBER_QUESTIONS_DIALOGUE_STREAMS_H_
