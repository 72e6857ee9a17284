// Arbitrary bytes as the answers of a run, with a checking fake in place of
// the disk. It aborts when a composed line is not one of the four forms or
// does not name the two names that the command carries,
// when the numbers do not run 1, 2, 3, ... without a gap, when a subtask line
// runs without its echo just before it or a flat line is echoed, or when a
// pass renames although its questions were not all answered.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "questions/dialogue.h"
#include "support/data_names.h"
#include "support/fake_folder.h"
#include "support/run_configs.h"

namespace {

// Huge counts would walk billions of files; a run stops after this many.
constexpr std::int64_t kBudget = 5000;

struct BudgetSpent {};

void check(bool condition) {
  if (!condition) std::abort();
}

// Reads decimal digits at the front of `text`; false if there are none.
bool digits(std::string_view& text, std::int64_t& value, std::size_t min_width = 1) {
  std::size_t n = 0;
  value = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9' && n < 19)
    value = value * 10 + (text[n++] - '0');
  if (n < min_width || (n > 1 && min_width == 1 && text[0] == '0')) return false;
  text.remove_prefix(n);
  return true;
}

bool literal(std::string_view& text, std::string_view word) {
  if (text.substr(0, word.size()) != word) return false;
  text.remove_prefix(word.size());
  return true;
}

class CheckingRunner : public CommandRunner {
 public:
  void echo_command(const command_line& line) override { echoed_ = std::string(line.view()); }

  bool run_command(const command_line& line) override {
    const bool subtask = check_line(line, next_);
    if (subtask) {
      check(echoed_ == line.view());
      ++subtask_lines;
    } else {
      check(echoed_.empty() && subtask_lines == 0);
    }
    echoed_.clear();
    if (++next_ > kBudget) throw BudgetSpent{};
    return true;
  }

  // A subtask line passed over is shown, numbered on from those before it.
  void echo_passed_over(const command_line& line) override {
    check(check_line(line, next_ + shown_));
    check(echoed_.empty());
    ++subtask_lines;
    if (next_ + ++shown_ > kBudget) throw BudgetSpent{};
  }

  // The renames passed over take their numbers in the series, shown or not.
  void pass_over(const command_line& first, const command_line& last,
                 std::int64_t count) override {
    check(count >= 1 && (shown_ == 0 || shown_ == count));
    const bool subtask = check_line(first, next_);
    check(check_line(last, next_ + count - 1) == subtask);
    check(subtask || subtask_lines == 0);
    next_ += count;
    shown_ = 0;
    if (next_ > kBudget) throw BudgetSpent{};
  }

  std::int64_t subtask_lines = 0;

 private:
  // Checks that `line` is one of the four forms, names the two names that
  // the command carries and is numbered `number`; true for a subtask line.
  static bool check_line(const command_line& line, std::int64_t number_expected) {
    std::string_view text = line.view();
    std::int64_t subtask_no = 0;
    std::int64_t file_no = 0;
    std::int64_t number = 0;
    check(line.view() == "ren " + std::string(line.source) + " " + line.target);
    check(literal(text, "ren "));
    const bool subtask = literal(text, "subtask");
    if (subtask) check(digits(text, subtask_no) && subtask_no >= 1 && literal(text, "_"));
    check(digits(text, file_no, 2) && file_no >= 1);
    check(literal(text, ".txt ") && literal(text, kTargetPrefix));
    check(digits(text, number) && number == number_expected);
    check(text == ".in" || text == ".out");
    return subtask;
  }

  std::int64_t next_ = 1;
  std::int64_t shown_ = 0;  // lines passed over shown since the last pass_over()
  std::string echoed_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  std::ostringstream err;
  CheckingRunner runner;
  try {
    FakeFolder folder;
    const bool answered = run_dialogue(DialogueStreams{in, out, err}, runner, folder,
                                       AnswerSource{}, kPlainRun, {}) == DialogueEnd::answered;
    // A run that ran out of answers never reached the subtask renames.
    if (!answered) check(runner.subtask_lines == 0);
  } catch (const BudgetSpent&) {
  }
  return 0;
}
