/*
 * Composes a set's source prefix once, at construction, so that it can be copied for each name:
 * subtask 2 gives "subtask2_" with length 9, the flat set an empty string with length 0.
 */
#include "renaming/set_naming.h"

#include <cstring>

#include "renaming/padded_number.h"

SetNaming SetNaming::flat(int file_width, TargetKind target) {
  return SetNaming(true, 0, file_width, target);
}

SetNaming SetNaming::subtask(std::int64_t subtask_no, int file_width, TargetKind target) {
  return SetNaming(false, subtask_no, file_width, target);
}

SetNaming::SetNaming(bool flat, std::int64_t subtask_no, int file_width, TargetKind target)
    : file_width_(file_width), target_(target) {
  char* end = prefix_;
  if (!flat) {  // in the words that names.cpp reads
    std::memcpy(end, "subtask", 7);
    end = write_padded_number(end + 7, subtask_no, 1);
    *end++ = '_';
  }
  *end = '\0';
  // `end` points at the NUL, which the length therefore leaves out.
  prefix_length_ = static_cast<std::size_t>(end - prefix_);
}
