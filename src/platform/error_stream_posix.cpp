#include "platform/error_stream.h"

#include <iostream>

// A terminal takes the bytes in its own encoding, UTF-8 in any current
// locale, and the system's reasons come in the "C" locale, in ASCII.
std::ostream& standard_error() { return std::cerr; }
