/*
 * Ends an open prompt line before passing text on; having no put area, it sees each write as it is
 * made.
 */
#include "console/message_output.h"

#include "console/prompt_line.h"

MessageOutput::int_type MessageOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  end_prompt_line();
  return to_.sputc(traits_type::to_char_type(c));
}

std::streamsize MessageOutput::xsputn(const char* text, std::streamsize count) {
  end_prompt_line();
  return to_.sputn(text, count);
}
