#ifndef RENUMBER_PLATFORM_ERROR_STREAM_H_
#define RENUMBER_PLATFORM_ERROR_STREAM_H_

#include <ostream>

/// Standard error, for text in UTF-8, written out at the end of each line
/// and at each flush. Where standard error is a Windows console, the console
/// is handed the characters themselves and shows them whatever its code
/// page; anywhere else the bytes go out as they are.
std::ostream& standard_error();

#endif  // RENUMBER_PLATFORM_ERROR_STREAM_H_
