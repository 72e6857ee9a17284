#ifndef RENUMBER_CONSOLE_MESSAGE_OUTPUT_H_
#define RENUMBER_CONSOLE_MESSAGE_OUTPUT_H_

#include <streambuf>

/// A stream buffer for messages: hands everything on to `to`, but first
/// ends a prompt's line left open at the terminal (see prompt_line.h), so
/// that a message never continues a prompt.
class MessageOutput : public std::streambuf {
 public:
  explicit MessageOutput(std::streambuf& to) : to_(to) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override { return to_.pubsync(); }

 private:
  std::streambuf& to_;
};

#endif  // RENUMBER_CONSOLE_MESSAGE_OUTPUT_H_
