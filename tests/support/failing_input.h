#ifndef RENUMBER_TESTS_SUPPORT_FAILING_INPUT_H_
#define RENUMBER_TESTS_SUPPORT_FAILING_INPUT_H_

#include <streambuf>
#include <string>

#include "console/answer_input.h"

/// An input that gives `text` and then cannot be read, throwing
/// UnreadableInput with `reason` as AnswerInput does on a read error.
class FailingInput : public std::streambuf {
 public:
  FailingInput(std::string text, std::string reason)
      : text_(std::move(text)), reason_(std::move(reason)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw UnreadableInput(reason_); }

 private:
  std::string text_;
  std::string reason_;
};

#endif  // RENUMBER_TESTS_SUPPORT_FAILING_INPUT_H_
