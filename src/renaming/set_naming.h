#ifndef RENUMBER_RENAMING_SET_NAMING_H_
#define RENUMBER_RENAMING_SET_NAMING_H_

#include <cstddef>
#include <cstdint>

/// The kind of a target: ".7.in" or ".7.out".
enum class TargetKind { in, out };

/// The kind that a mode, as answered and as the record keeps it, asks for:
/// 0 gives .in, any other value .out.
constexpr TargetKind target_kind(std::int32_t mode) {
  return mode == 0 ? TargetKind::in : TargetKind::out;
}

/// The width that the tool writes a file's number with ("01.txt"); every
/// record's runs were named with it, as the record does not say.
constexpr int kFileWidth = 2;

/// How the files of one set are named: which set (the flat set or subtask
/// N), the width of a file's number (zeros before it to make that many
/// digits; 1 to 11, the digits of any 32-bit number, for its names to fit a
/// command_line), and the kind of the targets they are given.
class SetNaming {
 public:
  /// The flat set: "01.txt" with `file_width` 2.
  static SetNaming flat(int file_width, TargetKind target);
  /// Subtask `subtask_no`, from 1: "subtask2_01.txt" with `file_width` 2.
  static SetNaming subtask(std::int64_t subtask_no, int file_width, TargetKind target);

  int file_width() const { return file_width_; }
  TargetKind target() const { return target_; }
  /// Room for source_prefix(): what a source's name begins with before its
  /// file number, "" in the flat set, "subtask2_" in subtask 2.
  static constexpr std::size_t kPrefixRoom = 32;
  /// kPrefixRoom bytes, the prefix first, composed once: copied whole, they
  /// cost less per name than a copy of its length.
  const char* source_prefix() const { return prefix_; }
  std::size_t source_prefix_length() const { return prefix_length_; }

 private:
  SetNaming(bool flat, std::int64_t subtask_no, int file_width, TargetKind target);

  int file_width_;
  TargetKind target_;
  char prefix_[kPrefixRoom] = {};  // "subtask", a 64-bit number's 20 characters at most, "_"
  std::size_t prefix_length_;
};

#endif  // RENUMBER_RENAMING_SET_NAMING_H_
