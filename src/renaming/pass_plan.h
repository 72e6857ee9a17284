#ifndef RENUMBER_RENAMING_PASS_PLAN_H_
#define RENUMBER_RENAMING_PASS_PLAN_H_

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "renaming/command_line.h"
#include "renaming/set_naming.h"

/// One pass of a run as its answers give it: which set, the target mode,
/// the file counts, and the number of its first target, with the width of
/// its file numbers. Every rename of the pass follows from these alone.
class PassPlan {
 public:
  enum class Kind { flat, subtasks };

  /// `counts` is the flat set's one count, or one count per subtask; a count
  /// below 1 contributes nothing and takes no number.
  PassPlan(Kind kind, std::int32_t mode, std::vector<std::int32_t> counts, std::int64_t first_no,
           int file_width);

  Kind kind() const { return kind_; }
  /// The mode as answered and recorded; target() is what it asks for.
  std::int32_t mode() const { return mode_; }
  TargetKind target() const { return target_kind(mode_); }
  /// The naming of the flat set, or of subtask `index` + 1.
  SetNaming naming(std::size_t index) const {
    return kind_ == Kind::flat
               ? SetNaming::flat(file_width_, target())
               : SetNaming::subtask(static_cast<std::int64_t>(index) + 1, file_width_, target());
  }
  const std::vector<std::int32_t>& counts() const { return counts_; }
  std::int64_t first_no() const { return first_no_; }
  /// How many renames the pass plans.
  std::int64_t planned() const { return planned_; }
  /// The number after its last target: first_no() + planned().
  std::int64_t end_no() const { return first_no_ + planned_; }
  bool holds(std::int64_t number) const { return number >= first_no_ && number < end_no(); }

  /// The rename whose target is numbered `number`; holds(number) must be true.
  command_line command(std::int64_t number) const;

  /// The number of `name` when it is one of this pass's target names exactly
  /// as they are composed, of target().
  std::optional<std::int64_t> target_number(std::string_view name) const;

  /// The number whose rename has `name` as its source, when it has one.
  std::optional<std::int64_t> source_number(std::string_view name) const;

  bool same_answers(const PassPlan& other) const {
    return kind_ == other.kind_ && mode_ == other.mode_ && counts_ == other.counts_ &&
           first_no_ == other.first_no_ && file_width_ == other.file_width_;
  }

 private:
  Kind kind_;
  std::int32_t mode_;
  std::vector<std::int32_t> counts_;
  std::int64_t first_no_;
  int file_width_;
  std::int64_t planned_ = 0;
  std::vector<std::int64_t> ends_;  // per subtask: the count of renames up to its end
};

#endif  // RENUMBER_RENAMING_PASS_PLAN_H_
