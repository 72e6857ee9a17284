// One sweep over the folder's history, in place of many scenarios. From a
// seed: a folder of data files (a flat set, subtask sets, sometimes a file of
// the user's own), then 1 to 6 steps, each a typed run, a rerun with the last
// run's answers, an --auto run or an --undo, each ended its own way: finished,
// input cut short, or a signal at a chosen rename, link or removal (a
// preloaded shim raises it, so a seed replays alike on any machine) or at a
// prompt; on the system's rename or the fallback. A small model of the
// folder says what each step must leave; then undo after undo must bring the
// folder back to where it began, byte for byte, and end with "nothing to
// undo" (status 6).
//
// RENUMBER_SWEEP_SEED=S replays seed S alone; RENUMBER_SWEEP_COUNT=N sweeps N
// seeds, from S where it is given, else from 1.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/syscall.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/child_process_posix.h"
#include "support/data_names.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;
using Answers = std::vector<int>;

#ifdef RENUMBER_UNDER_QEMU
// Each run under the emulator takes about a second: the first few sequences.
constexpr unsigned kDefaultCount = 6;
#else
constexpr unsigned kDefaultCount = 60;
#endif

bool is_data_name(const std::string& name) {
  static const std::regex data("[0-9]+\\.txt|subtask[0-9]+_[0-9]+\\.txt");
  return std::regex_match(name, data);
}
bool is_new_name(const std::string& name) {
  static const std::regex rest("[0-9]+\\.(in|out)");
  return begins_as_target(name) && std::regex_match(name.substr(kTargetPrefix.size()), rest);
}

std::string joined(const Answers& answers, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count && i < answers.size(); ++i)
    text += (i ? " " : "") + std::to_string(answers[i]);
  return text;
}

// What a whole, uninterrupted run with `answers` makes of `folder`: each
// rename is made unless its old name is missing or its new name taken. A
// file under both names, as SIGKILL leaves it in the fallback, may be
// either kept so or taken as renamed: then the outcome is not foretold.
struct Renamed {
  Entries folder;
  int failed = 0;
  bool foretold = true;
};
Renamed renamed_as(Entries folder, const Answers& a) {
  Renamed result;
  int number = 0;
  const auto rename = [&](const std::string& from, int mode) {
    const std::string to = target(++number, mode);
    if (folder.count(from) && folder.count(to) && folder[from] == folder[to])
      result.foretold = false;
    if (folder.count(from) == 0 || folder.count(to) != 0) {
      ++result.failed;
      return;
    }
    folder[to] = folder[from];
    folder.erase(from);
  };
  std::size_t at = 1;
  if (a[0] == 0) {
    for (int i = 1; i <= a[2]; ++i) rename(flat_file(i), a[1]);
    at = 3;
  }
  for (int s = 1; s <= a[at + 1]; ++s)
    for (int i = 1; i <= a[at + 1 + static_cast<std::size_t>(s)]; ++i)
      rename(subtask_file(s, i), a[at]);
  result.folder = std::move(folder);
  return result;
}

// The answers that --auto finds in `folder`, with the modes typed, or none
// where it finds no counts (no data file, or one outside the runs found).
std::optional<Answers> found_answers(const Entries& folder, const Answers& modes) {
  const auto run_of = [&folder](auto name_of) {
    int n = 0;
    while (folder.count(name_of(n + 1))) ++n;
    return n;
  };
  const int flat = run_of(flat_file);
  Answers counts;
  for (int s = 1; folder.count(subtask_file(s, 1)); ++s)
    counts.push_back(run_of([s](int i) { return subtask_file(s, i); }));
  int data = 0;
  for (const auto& entry : folder) data += is_data_name(entry.first);
  int covered = flat;
  for (const int count : counts) covered += count;
  if (data == 0 || data != covered) return std::nullopt;
  Answers answers = flat > 0 ? Answers{0, modes[0], flat, modes[1]} : Answers{1, modes[0]};
  answers.push_back(static_cast<int>(counts.size()));
  answers.insert(answers.end(), counts.begin(), counts.end());
  return answers;
}

// Whether two runs' answers make the same renames: a flat set of no file
// is no flat set, and the mode of no subtask does not count.
bool same_renames(Answers a, Answers b) {
  for (Answers* answers : {&a, &b}) {
    Answers& x = *answers;
    if (x[0] == 0 && x.size() > 3 && x[2] == 0) {
      x.erase(x.begin(), x.begin() + 2);
      x[0] = 1;
    }
    x[0] = x[0] != 0;
    const std::size_t mode = x[0] == 0 ? 3 : 1;
    if (x.size() > mode + 1 && x[mode + 1] == 0) x[mode] = 0;
  }
  return a == b;
}

enum class Kind { run, rerun, automatic, undo };
enum class End { finished, cut, at_call, at_prompt };

struct Step {
  Kind kind = Kind::undo;
  Answers answers;  // every answer typed; for --auto, the modes
  End end = End::finished;
  int at = 0;  // the answers given (cut, at_prompt), or the call signalled (at_call)
  int signal_number = 0;
  bool after = false;  // the signal comes after the call, not before it
  bool fallback = false;
};

std::string signal_name(int number) {
  return number == SIGINT ? "SIGINT" : number == SIGTERM ? "SIGTERM" : "SIGKILL";
}

std::string text_of(const Step& step) {
  const char* kinds[] = {"run", "rerun", "--auto", "--undo"};
  std::string text = kinds[static_cast<int>(step.kind)];
  if (step.kind != Kind::undo) text += " \"" + joined(step.answers, step.answers.size()) + "\"";
  switch (step.end) {
    case End::finished:
      break;
    case End::cut:
      text += ", input cut after " + std::to_string(step.at) + " answers";
      break;
    case End::at_call:
      text += ", " + signal_name(step.signal_number) + (step.after ? " after" : " before") +
              " call " + std::to_string(step.at);
      break;
    case End::at_prompt:
      text += ", " + signal_name(step.signal_number) + " at the prompt after " +
              std::to_string(step.at) + " answers";
      break;
  }
  return text + (step.fallback ? ", fallback" : "");
}

std::string text_of(const ProcessResult& r) {
  return r.signal ? "ended by " + signal_name(r.signal) : "status " + std::to_string(r.status);
}

// Waits until `child` blocks reading its standard input, every answer given
// read: it waits at its next prompt. Or until it ends.
void wait_at_prompt(ChildProcess& child) {
  const std::string calls = "/proc/" + std::to_string(child.pid()) + "/syscall";
  for (int i = 0; i < 20000 && !child.ends_within(std::chrono::milliseconds(0)); ++i) {
    std::ifstream in(calls);
    long number = -1;
    std::string fd;
    in >> number >> fd;
    if (number == SYS_read && fd == "0x0") return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// `folder` with each file that is under both names (the same contents under
// a data file's name and a new name) under its old name alone.
Entries old_names_only(Entries folder) {
  std::set<std::string> contents;
  for (const auto& entry : folder)
    if (is_data_name(entry.first)) contents.insert(entry.second);
  for (auto entry = folder.begin(); entry != folder.end();)
    entry = is_new_name(entry->first) && contents.count(entry->second) ? folder.erase(entry)
                                                                        : std::next(entry);
  return folder;
}

std::string difference(const Entries& expected, const Entries& actual) {
  std::string text;
  for (const auto& entry : expected)
    if (!actual.count(entry.first))
      text += " -" + entry.first;
    else if (actual.at(entry.first) != entry.second)
      text += " ~" + entry.first;
  for (const auto& entry : actual)
    if (!expected.count(entry.first)) text += " +" + entry.first;
  return text;
}

class Sequence {
 public:
  explicit Sequence(unsigned seed) : dice_(seed) {}

  void run() {
    make_folder();
    const int steps = 1 + below(6);
    for (int i = 0; i < steps; ++i) take(next_step(i == 0));
    for (int i = 0; i < steps + 2; ++i)
      if (undo_once()) return;
    problem("[--undo never ran out of runs to undo]", "");
  }

  int files() const { return files_; }
  std::size_t steps() const { return log_.size(); }
  const std::vector<std::string>& kinds() const { return kinds_; }

  std::string report() const {
    std::string text = "folder:";
    for (const auto& entry : start_) text += " " + entry.first;
    text += "\n";
    for (std::size_t i = 0; i < log_.size(); ++i)
      text += "  " + std::to_string(i + 1) + ". " + log_[i] + "\n";
    for (const std::string& line : problems_) text += line + "\n";
    return text;
  }

 private:
  int below(int n) { return static_cast<int>(dice_() % static_cast<unsigned>(n)); }

  void problem(const std::string& kind, const std::string& detail) {
    if (std::find(kinds_.begin(), kinds_.end(), kind) == kinds_.end()) kinds_.push_back(kind);
    problems_.push_back("after step " + std::to_string(log_.size()) + ": " + kind + detail);
  }

  void make_folder() {
    flat_ = below(3) == 0 ? 0 : 1 + below(4);
    for (int s = below(3) + (flat_ == 0); s > 0; --s) subtasks_.push_back(1 + below(4));
    const auto data = [this](const std::string& name) { folder_.write(name, "data of " + name); };
    files_ = flat_;
    for (int i = 1; i <= flat_; ++i) data(flat_file(i));
    for (std::size_t s = 1; s <= subtasks_.size(); ++s) {
      files_ += subtasks_[s - 1];
      for (int i = 1; i <= subtasks_[s - 1]; ++i) data(subtask_file(static_cast<int>(s), i));
    }
    if (below(3) == 0) foreign_[target(1 + below(files_ + 1), 0)] = "the user's own";
    if (below(4) == 0) foreign_["notes.txt"] = "the user's notes";
    for (const auto& entry : foreign_) folder_.write(entry.first, entry.second);
    start_ = folder_.entries();
  }

  // Answers that fit the folder as it began; now and then a count too high.
  Answers typed_answers() {
    const auto count = [this](int n) { return below(5) == 0 ? n + 1 + below(2) : n; };
    const int mode = below(4) == 0;
    Answers a =
        (flat_ > 0 ? below(6) != 0 : below(6) == 0) ? Answers{0, mode, count(flat_)} : Answers{1};
    Answers counts(subtasks_.begin(), subtasks_.end());
    if (below(6) == 0) counts.push_back(1);
    a.push_back(below(4) == 0 ? 1 - mode : mode);
    a.push_back(static_cast<int>(counts.size()));
    for (const int c : counts) a.push_back(count(c));
    return a;
  }

  Step next_step(bool first) {
    Step step;
    const int kind = first ? 3 * below(2) : below(9);
    step.kind = kind < 3   ? Kind::run
                : kind < 5 ? Kind::automatic
                : kind < 7 ? Kind::rerun
                           : Kind::undo;
    if (step.kind == Kind::rerun && last_answers_.empty()) step.kind = Kind::run;
    if (step.kind == Kind::run) step.answers = typed_answers();
    if (step.kind == Kind::rerun) step.answers = last_answers_;
    if (step.kind == Kind::automatic) step.answers = {below(4) == 0, below(4) == 0};
    const int end = step.kind == Kind::undo ? 3 * below(2) : below(7);
    step.end = end < 2   ? End::finished
               : end < 3 ? End::cut
               : end < 6 ? End::at_call
                         : End::at_prompt;
    if (step.end == End::cut || step.end == End::at_prompt)
      step.at = below(static_cast<int>(step.answers.size()));
    if (step.end == End::at_call) {
      step.at = 1 + below(2 * files_ + 4);
      step.after = below(2);
    }
    const int signals[] = {SIGINT, SIGTERM, SIGKILL};
    step.signal_number = signals[below(3)];
    step.fallback = below(3) == 0;
    return step;
  }

  ProcessResult launch(const Step& step) {
    std::vector<std::string> environment = {"XDG_STATE_HOME=" + state_.path().string(),
                                            "ASAN_OPTIONS=verify_asan_link_order=0"};
    std::string preload;
    if (step.end == End::at_call) {
      preload = RENUMBER_SIGNAL_SHIM;
      environment.push_back("RENUMBER_SIGNAL_AT=" + std::to_string(step.at) + " " +
                            std::to_string(step.signal_number) + " " + (step.after ? "1" : "0"));
    }
    if (step.fallback)
      preload += (preload.empty() ? "" : ":") + std::string(RENUMBER_UNSUPPORTED_SHIM);
    if (!preload.empty()) environment.push_back("LD_PRELOAD=" + preload);
    std::vector<std::string> arguments;
    if (step.kind == Kind::automatic) arguments = {"--auto"};
    if (step.kind == Kind::undo) arguments = {"--undo"};
    const bool some = step.end == End::cut || step.end == End::at_prompt;
    const std::string input =
        joined(step.answers, some ? static_cast<std::size_t>(step.at) : step.answers.size()) + "\n";
    ChildProcess child(RENUMBER_EXECUTABLE, arguments, folder_.path(), input, environment,
                       step.end == End::at_prompt);
    if (step.end == End::at_prompt) {
      wait_at_prompt(child);
      child.send(step.signal_number);
    }
    return child.wait();
  }

  // Every step: each file still in the folder once (or, after SIGKILL in the
  // fallback, under two names that are one file), the user's files where
  // they were, and nothing else.
  void expect_kept(const Entries& now) {
    std::map<std::string, std::vector<std::string>> names_of;
    for (const auto& entry : now) names_of[entry.second].push_back(entry.first);
    for (const auto& entry : start_) {
      const std::vector<std::string>& names = names_of[entry.second];
      if (names.empty()) problem("[a file was lost]", ": " + entry.first);
      for (std::size_t i = 1; i < names.size(); ++i)
        if (!fs::equivalent(folder_.path() / names[0], folder_.path() / names[i]))
          problem("[a file was copied]", ": " + names[i]);
    }
    for (const auto& entry : now) {
      bool known = false;
      for (const auto& old : start_) known = known || old.second == entry.second;
      if (!known ||
          !(start_.count(entry.first) || is_data_name(entry.first) || is_new_name(entry.first)))
        problem("[an entry the folder never held]", ": " + entry.first);
    }
    for (const auto& entry : foreign_)
      if (!now.count(entry.first) || now.at(entry.first) != entry.second)
        problem("[a file of the user's was moved]", ": " + entry.first);
  }

  void expect_status(const Step& step, const ProcessResult& r) {
    if (r.status == 7) return problem("[refused as if another run held the folder]", "");
    const bool sent = step.end == End::at_call || step.end == End::at_prompt;
    if (r.signal != 0 && (!sent || r.signal != step.signal_number))
      return problem("[ended by a signal it was not sent]", ": " + text_of(r));
    const std::vector<int> allowed = step.kind == Kind::undo ? std::vector<int>{0, 1, 6}
                                     : step.kind == Kind::automatic
                                         ? std::vector<int>{0, 1, 2, 3, 5}
                                         : std::vector<int>{0, 1, 2, 3};
    if (r.signal == 0 && std::find(allowed.begin(), allowed.end(), r.status) == allowed.end())
      problem("[an exit status out of place]", ": " + text_of(r) + "; " + r.err.substr(0, 300));
  }

  bool finishes(const Answers& answers) const {
    return chain_ && unfinished_ && same_renames(chain_->answers, answers);
  }

  // A finished run leaves what its answers make of the folder; one whose
  // answers are those of the unfinished runs before it, what the first of
  // them would have left had it not been stopped, and where that one began
  // in the folder as it was made (no record to follow), its status says so.
  void expect_finished(const Entries& before, const Entries& now, const Answers& answers,
                       const ProcessResult& r, const char* kind) {
    const bool finishing = finishes(answers);
    const Renamed whole = renamed_as(finishing ? chain_->from : before, answers);
    if (!whole.foretold) return;
    if (now != whole.folder)
      problem(finishing ? kind : "[a run did not rename as answered]",
              ": differs by" + difference(whole.folder, now) + "; " + r.err.substr(0, 300));
    else if (finishing && chain_->unfinished_only && chain_->from == start_ &&
             r.status != (whole.failed ? 1 : 0))
      problem("[a finishing run's exit status is not true]", ": " + text_of(r));
  }

  void take(const Step& step) {
    const Entries before = folder_.entries();
    const ProcessResult r = launch(step);
    const Entries now = folder_.entries();
    log_.push_back(text_of(step) + ": " + text_of(r));
    expect_kept(now);
    expect_status(step, r);
    const bool finished = r.signal == 0 && r.status >= 0 && (r.status & 2) == 0;
    if (step.kind == Kind::undo) return after_undo(before, now, r, finished);
    if (now != before) starts_.push_back(before);

    Answers answers = step.answers;
    if (step.kind == Kind::automatic) {
      const std::string takes =
          "renumber: --auto finishes the interrupted run in this folder with its answers: ";
      if (r.err.rfind("renumber: --auto cannot finish", 0) == 0) {
        if (r.status != 5 || now != before) problem("[--auto refused, yet renamed]", "");
        return;
      }
      if (r.err.rfind("renumber: --auto found nothing left to finish", 0) == 0) {
        if (r.status != 5 || now != before)
          problem("[--auto found nothing left to finish, yet renamed]", "");
        return;
      }
      if (r.err.rfind(takes, 0) == 0) {
        const std::string said = r.err.substr(takes.size(), r.err.find('\n') - takes.size());
        std::istringstream words(said);
        bool counted_after_finished = false;
        answers.clear();
        for (int word; words >> word;) answers.push_back(word);
        // Stopped before its subtask pass: the flat set's answers are the
        // record's, the subtask sets are counted, their mode is typed.
        if (said.find("; its subtask sets are counted in the folder") != std::string::npos) {
          const bool same_flat = chain_ && unfinished_ && chain_->answers.size() >= 3 &&
                                 Answers(chain_->answers.begin(), chain_->answers.begin() + 3) ==
                                     answers;
          answers.push_back(step.answers[0]);
          Answers counts;
          for (int s = 1; before.count(subtask_file(s, 1)); ++s) {
            int n = 0;
            while (before.count(subtask_file(s, n + 1))) ++n;
            counts.push_back(n);
          }
          answers.push_back(static_cast<int>(counts.size()));
          answers.insert(answers.end(), counts.begin(), counts.end());
          // After a finished run with the same answers, the unfinished one is
          // a later one, stopped in its flat pass: its answers are not the
          // chain's whole.
          if (same_flat && chain_->unfinished_only) chain_->answers = answers;
          counted_after_finished = same_flat && !chain_->unfinished_only;
        }
        if (chain_ && unfinished_ && !counted_after_finished &&
            !same_renames(answers, chain_->answers))
          problem("[--auto finished other answers than the unfinished run's]",
                  ": " + joined(answers, answers.size()));
        if (finished)
          expect_finished(before, now, answers, r, "[--auto did not finish the unfinished run]");
      } else {
        if (unfinished_changed_)
          problem("[--auto after an unfinished run counted afresh]", ": " + r.err.substr(0, 300));
        const std::optional<Answers> found = found_answers(before, step.answers);
        if (!found) {
          if (r.status != 5 || now != before)
            problem("[--auto counted where it should have refused]", ": " + text_of(r));
          return;
        }
        answers = *found;
        if (finished && !unfinished_changed_)
          expect_finished(before, now, answers, r, "[--auto did not finish the unfinished run]");
      }
    } else if (finished) {
      expect_finished(before, now, answers, r, "[a rerun did not finish the unfinished run]");
    }
    last_answers_ = answers;
    if (chain_ && same_renames(chain_->answers, answers)) {
      chain_->unfinished_only = chain_->unfinished_only && !finished;
      unfinished_ = !finished;
      unfinished_changed_ = !finished && (unfinished_changed_ || now != before);
    } else if (now != before) {
      chain_ = Chain{before, answers, !finished};
      unfinished_ = unfinished_changed_ = !finished;
    } else {
      // It renamed nothing: whether the record is its own or the one
      // before, the model cannot tell.
      chain_.reset();
      unfinished_ = unfinished_changed_ = false;
    }
  }

  void after_undo(const Entries& before, const Entries& now, const ProcessResult& r,
                  bool finished) {
    chain_.reset();
    unfinished_ = unfinished_changed_ = false;
    if (r.status == 6 && now != before) problem("[--undo said nothing to undo, yet renamed]", "");
    if (r.status == 1) {
      problem("[--undo failed]", ": " + r.err.substr(0, 300));
      if (r.err.find("cannot rename") == std::string::npos)
        problem("[--undo failed without naming a file]", "");
    }
    if (r.status != 0 || !finished) return;
    // Back to where a run not yet undone found the folder, the latest first;
    // a file that it found under both names (SIGKILL in the fallback) may be
    // back under its old name alone, as a run that finishes another puts it.
    for (std::size_t i = starts_.size(); i-- > 0;)
      if (starts_[i] == now || old_names_only(starts_[i]) == now) return starts_.resize(i);
    problem("[--undo exited 0, yet the folder is as no run found it]",
            ": against the start," + difference(start_, now) + "; " + r.err.substr(0, 300));
  }

  // The closing undos; true once one finds nothing left.
  bool undo_once() {
    Step undo;
    const Entries before = folder_.entries();
    const ProcessResult r = launch(undo);
    const Entries now = folder_.entries();
    log_.push_back("--undo: " + text_of(r));
    expect_kept(now);
    expect_status(undo, r);
    if (r.status != 6) {
      after_undo(before, now, r, true);
      return false;
    }
    if (r.err != "renumber: nothing to undo in this folder\n")
      problem("[--undo refused the record]", ": " + r.err.substr(0, 300));
    if (now != start_)
      problem("[nothing left to undo before the folder was back at its start]",
              ": differs by" + difference(start_, now));
    return true;
  }

  // The runs just before, one after the other, that had the same answers.
  struct Chain {
    Entries from;  // the folder before the first of them
    Answers answers;
    bool unfinished_only;  // none of them finished
  };

  std::mt19937 dice_;
  TempFolder folder_;
  TempFolder state_;
  int flat_ = 0;
  std::vector<int> subtasks_;
  int files_ = 0;
  Entries foreign_;
  Entries start_;
  std::vector<Entries> starts_;  // where each run not yet undone found the folder
  std::optional<Chain> chain_;
  bool unfinished_ = false;          // the last of them did not finish
  bool unfinished_changed_ = false;  // and renamed something
  Answers last_answers_;
  std::vector<std::string> log_;
  std::vector<std::string> problems_;
  std::vector<std::string> kinds_;
};

unsigned from_environment(const char* name, unsigned otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? static_cast<unsigned>(std::stoul(value)) : otherwise;
}

TEST(UndoSweep, UndoAfterUndoReturnsTheFolderToItsStart) {
  // A shell that starts the tests in the background hands them SIGINT
  // ignored, and renumber keeps an ignored signal ignored: the runs get
  // SIGINT and SIGTERM as from a terminal.
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  struct sigaction before[2] = {};
  sigaction(SIGINT, &by_default, &before[0]);
  sigaction(SIGTERM, &by_default, &before[1]);
  const bool replay = std::getenv("RENUMBER_SWEEP_SEED") != nullptr;
  const unsigned first = from_environment("RENUMBER_SWEEP_SEED", 1);
  const unsigned count = from_environment("RENUMBER_SWEEP_COUNT", replay ? 1 : kDefaultCount);
#ifdef RENUMBER_UNDER_QEMU
  if (std::getenv("RENUMBER_SWEEP_COUNT") == nullptr && !replay)
    std::cout << "[ NOTE     ] under qemu-user, where each run takes about a second, the sweep"
                 " runs its first "
              << kDefaultCount << " sequences; RENUMBER_SWEEP_COUNT=N runs N\n";
#endif
  // Each kind of failure with its shortest seed (fewest steps, then files)
  // and every other seed that shows it; the shortest seeds' steps in full.
  struct Seeds {
    std::pair<std::size_t, unsigned> shortest;  // the length, the seed
    std::set<unsigned> all;
  };
  std::map<std::string, Seeds> kinds;
  std::map<unsigned, std::string> reports;
  for (unsigned seed = first; seed < first + count; ++seed) {
    Sequence sequence(seed);
    sequence.run();
    if (sequence.kinds().empty()) continue;
    reports[seed] = sequence.report();
    const std::pair<std::size_t, unsigned> length{
        sequence.steps() * 100 + static_cast<std::size_t>(sequence.files()), seed};
    for (const std::string& kind : sequence.kinds()) {
      Seeds& seeds = kinds.emplace(kind, Seeds{length, {}}).first->second;
      seeds.shortest = std::min(seeds.shortest, length);
      seeds.all.insert(seed);
    }
  }
  sigaction(SIGINT, &before[0], nullptr);
  sigaction(SIGTERM, &before[1], nullptr);
  std::set<unsigned> shown;
  for (const auto& kind : kinds) {
    std::string seeds;
    for (const unsigned seed : kind.second.all) seeds += " " + std::to_string(seed);
    ADD_FAILURE() << kind.first << ", shortest seed " << kind.second.shortest.second
                  << "; seeds:" << seeds;
    shown.insert(kind.second.shortest.second);
  }
  for (const unsigned seed : shown)
    ADD_FAILURE() << "seed " << seed << " (RENUMBER_SWEEP_SEED=" << seed << " replays it)\n"
                  << reports[seed];
}

}  // namespace
