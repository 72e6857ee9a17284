#ifndef RENUMBER_RECORD_RECORD_WORDS_H_
#define RENUMBER_RECORD_RECORD_WORDS_H_

#include "record/run_record.h"

// The words of a record's lines that its writer (run_record.cpp) and its
// parser (record_parser.cpp) share.

/// The first line of a record of this version.
inline constexpr char kHeader[] = "renumber run record 3";
/// The first line of a record that lists no pass's sources.
inline constexpr char kHeaderWithoutSources[] = "renumber run record 2";
/// The first line of a record that names no identity of its folder.
inline constexpr char kHeaderWithoutIdentity[] = "renumber run record 1";

/// How the end line names `end`.
inline const char* end_word(RunEnd end) {
  switch (end) {
    case RunEnd::finished:
      return "finished";
    case RunEnd::interrupted:
      return "interrupted";
    case RunEnd::input_ended:
      return "input-ended";
  }
  return "";
}

#endif  // RENUMBER_RECORD_RECORD_WORDS_H_
