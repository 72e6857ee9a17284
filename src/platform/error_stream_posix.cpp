#include "platform/error_stream.h"

#include <unistd.h>

#include "platform/line_writer_posix.h"

// A terminal takes the bytes as they are; the system's reasons come from
// the "C" locale, which the tool never leaves, in ASCII.
std::ostream& standard_error() {
  static LineWriter writer(STDERR_FILENO);
  static std::ostream stream(&writer);
  return stream;
}
