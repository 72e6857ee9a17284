#include "platform/error_stream.h"

#include <iostream>

// A terminal takes the bytes as they are; the system's reasons come from
// the "C" locale, which the tool never leaves, in ASCII.
std::ostream& standard_error() { return std::cerr; }
