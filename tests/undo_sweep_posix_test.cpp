// One sweep over the folder's history, in place of many scenarios. From a
// seed: a folder of data files (a flat set, subtask sets, sometimes a file of
// the user's own), then 1 to 7 steps, each a typed run, a rerun with the last
// run's answers, an --auto run or an --undo, each ended its own way: finished,
// input cut short, or a signal at a chosen rename, link or removal (a
// preloaded shim raises it, so a seed replays alike on any machine) or at a
// prompt; on the system's rename or the fallback; by the folder's own path
// or a second one (a bind mount, else a symbolic link to its parent). Other
// actors take steps too: another program makes a file under a new name, or
// copies a data file to its new name; another user (nobody, by setpriv) runs
// and undoes in the folder with a state folder of their own; our state
// folder, a tiny tmpfs, fills up and is freed again. A small model of the
// folder, and of each user's runs not yet taken back, says what each step
// must leave; then undo after undo (each user's own, the latest run first)
// must bring every file the runs moved back to where it began, byte for
// byte, leave every file of the other program where and as it was made, and
// end with "nothing to undo" (status 6) for each user.
//
// RENUMBER_SWEEP_SEED=S replays seed S alone, and shows its steps;
// RENUMBER_SWEEP_COUNT=N sweeps N seeds, from S where it is given, else from 1.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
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
#include "support/program_for_others.h"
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

// Calls `rename(from, to)` for each rename of a run with the answers `a`.
template <typename Rename>
void each_rename(const Answers& a, Rename rename) {
  int number = 0;
  std::size_t at = 1;
  if (a[0] == 0) {
    for (int i = 1; i <= a[2]; ++i) rename(flat_file(i), target(++number, a[1]));
    at = 3;
  }
  for (int s = 1; s <= a[at + 1]; ++s)
    for (int i = 1; i <= a[at + 1 + static_cast<std::size_t>(s)]; ++i)
      rename(subtask_file(s, i), target(++number, a[at]));
}

// The new names of a run with the answers `a`.
std::set<std::string> new_names_of(const Answers& a) {
  std::set<std::string> names;
  each_rename(a, [&names](const std::string&, const std::string& to) { names.insert(to); });
  return names;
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
  each_rename(a, [&](const std::string& from, const std::string& to) {
    if (folder.count(from) && folder.count(to) && folder[from] == folder[to])
      result.foretold = false;
    if (folder.count(from) == 0 || folder.count(to) != 0) {
      ++result.failed;
      return;
    }
    folder[to] = folder[from];
    folder.erase(from);
  });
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

// Entries of `folder` as folder_entries() gives them, each ordinary file's
// with its inode number after its contents: a copy holds the same bytes as
// its file, yet is another file.
Entries identified(const fs::path& folder) {
  Entries entries = folder_entries(folder);
  for (auto& entry : entries) {
    struct stat file {};
    if (lstat((folder / entry.first).c_str(), &file) == 0 && S_ISREG(file.st_mode))
      entry.second += " #" + std::to_string(file.st_ino);
  }
  return entries;
}

// Each file of a folder, and the names it is under.
using Places = std::map<std::string, std::set<std::string>>;
Places places_of(const Entries& folder) {
  Places places;
  for (const auto& entry : folder) places[entry.second].insert(entry.first);
  return places;
}

int number_of(const std::string& new_name) {
  return std::stoi(new_name.substr(kTargetPrefix.size()));
}

// A rename that a step made: the file, its data file's name and its new one.
struct Move {
  std::string file, from, to;
};

// The renames that took the folder from `before` to `now`: a file that was
// under a data file's name and now has a new name it lacked, or lacks the
// old one (a file under both names put back and renamed anew).
std::vector<Move> moves_between(const Entries& before, const Entries& now) {
  const Places was = places_of(before);
  const Places is = places_of(now);
  std::vector<Move> moves;
  for (const auto& file : was) {
    std::string from;
    for (const std::string& name : file.second)
      if (is_data_name(name)) from = name;
    const auto found = is.find(file.first);
    if (from.empty() || found == is.end()) continue;
    std::string to;
    for (const std::string& name : found->second)
      if (is_new_name(name) && (to.empty() || !file.second.count(name)) &&
          (!file.second.count(name) || !found->second.count(from)))
        to = name;
    if (!to.empty()) moves.push_back({file.first, from, to});
  }
  return moves;
}

// "renumber: left ..." as an undo names the files it leaves where others
// put them: `names` in the order of their numbers.
std::string left_line(std::vector<std::string> names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return number_of(a) < number_of(b);
  });
  const std::size_t count = names.size();
  std::string line = "renumber: left " + (count == 1 ? "'" : std::to_string(count) + " files as they are: '");
  for (std::size_t i = 0; i < count && i < 3; ++i) line += (i > 0 ? "', '" : "") + names[i];
  line += "'";
  if (count > 3) line += ", and " + std::to_string(count - 3) + " more";
  return line + (count == 1 ? " as it is: the run did not put it there" : ": the run did not put them there");
}

// The names quoted in a line of the tool's.
std::vector<std::string> quoted_in(const std::string& line) {
  std::vector<std::string> names;
  for (std::size_t at = line.find('\''); at != std::string::npos;) {
    const std::size_t end = line.find('\'', at + 1);
    if (end == std::string::npos) break;
    names.push_back(line.substr(at + 1, end - at - 1));
    at = line.find('\'', end + 1);
  }
  return names;
}

// The lines of `text` that begin with `lead`.
std::vector<std::string> lines_with(const std::string& text, const std::string& lead) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(lead, 0) == 0) lines.push_back(line);
  return lines;
}

std::size_t records_in(const fs::path& state) {
  std::size_t count = 0;
  std::error_code error;
  for (fs::directory_iterator entry(state / "renumber", error), end; !error && entry != end;
       entry.increment(error))
    count += entry->path().extension() == ".record";
  return count;
}

constexpr uid_t kOtherUser = 65534;  // nobody

// Why this machine cannot give the sweep an actor, or "" where it can.
struct Actors {
  std::string other_user;  // another user's runs, by setpriv
  std::string bind_mount;  // a second path by a bind mount, in a mount namespace of its own
  std::string tiny_state;  // a state folder on a tmpfs that fills up
};

const Actors& actors() {
  static const Actors found = [] {
    Actors why;
    if (geteuid() != 0) {
      why.other_user = "needs root, to run as another user";
      why.bind_mount = "needs root, to bind-mount the folder (a symbolic link to its parent is"
                       " the second path)";
      why.tiny_state = "needs root, to mount a tmpfs for the state folder";
      return why;
    }
    if (access("/usr/bin/setpriv", X_OK) != 0) why.other_user = "needs setpriv (util-linux)";
    if (access("/usr/bin/unshare", X_OK) != 0 ||
        run_process("/usr/bin/unshare", {"-m", "true"}, "/", "").status != 0)
      why.bind_mount = "this system allows no private mount namespace (unshare -m); a symbolic"
                       " link to the folder's parent is the second path";
    TempFolder at;
    if (mount("tmpfs", at.path().c_str(), "tmpfs", 0, "size=64k") != 0)
      why.tiny_state = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    else
      umount2(at.path().c_str(), MNT_DETACH);
    return why;
  }();
  return found;
}

// A tmpfs of 256 KiB on a folder, unmounted as this ends.
class TinyFileSystem {
 public:
  explicit TinyFileSystem(const fs::path& at)
      : at_(at), mounted_(mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k,mode=0700") == 0) {}
  ~TinyFileSystem() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  TinyFileSystem(const TinyFileSystem&) = delete;
  TinyFileSystem& operator=(const TinyFileSystem&) = delete;
  bool mounted() const { return mounted_; }

 private:
  fs::path at_;
  bool mounted_;
};

enum class Kind { run, rerun, automatic, undo, other_program, state_folder };
enum class End { finished, cut, at_call, at_prompt };

struct Step {
  Kind kind = Kind::undo;
  Answers answers;  // every answer typed; for --auto, the modes
  End end = End::finished;
  int at = 0;  // the answers given (cut, at_prompt), or the call signalled (at_call)
  int signal_number = 0;
  bool after = false;  // the signal comes after the call, not before it
  bool fallback = false;
  bool theirs = false;       // the other user's
  bool second_path = false;  // in the folder by its second path
};

std::string signal_name(int number) {
  return number == SIGINT ? "SIGINT" : number == SIGTERM ? "SIGTERM" : "SIGKILL";
}

std::string text_of(const Step& step) {
  const char* kinds[] = {"run", "rerun", "--auto", "--undo"};
  std::string text = std::string(step.theirs ? "the other user's " : "") +
                     kinds[static_cast<int>(step.kind)];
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
  return text + (step.fallback ? ", fallback" : "") +
         (step.second_path ? ", by the second path" : "");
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

// What a step changed, for the log: "; -01.txt +.1.in".
std::string changes(const Entries& before, const Entries& now) {
  return now == before ? "" : ";" + difference(before, now);
}

// The runs just before, one after the other, that had the same answers.
struct Chain {
  Entries from;  // the folder before the first of them
  Answers answers;
  bool unfinished_only;  // none of them finished
};

// A run not yet taken back, as its record must have it.
struct Run {
  unsigned order = 0;  // among all users' runs
  std::vector<Move> moves;
  bool whole = false;              // it went to its end: every set begun
  std::set<std::string> new_names; // of its renames, where whole
  Entries found;                   // the folder as it began
};

// A user's runs in the folder: their records, kept in `state`.
struct History {
  std::string who;  // how the log names the user: "" for us
  bool other = false;
  fs::path state;
  std::vector<Run> runs;  // the latest last
  std::optional<Chain> chain;
  bool unfinished = false;          // the last of them did not finish
  bool unfinished_changed = false;  // and renamed something
  Answers last_answers;

  void forget_chain() {
    chain.reset();
    unfinished = unfinished_changed = false;
  }
};

// What an undo must do, from the folder before it and the runs not taken
// back: it drops the latest runs that left nothing to take back (naming
// the files that others put at their new names), then takes back the next.
struct Forecast {
  Entries folder;      // what it leaves
  int status = 6;      // 0, 1 (a file gone, or old names taken) or 6 (nothing to undo)
  bool blocked = false;
  unsigned order = 0;  // the run it takes back
  std::size_t walked = 0;          // the runs it looks at, from the latest
  std::set<std::string> movable;   // the files it may move
  std::vector<std::string> gone;   // its "cannot put back" lines, in order
  std::vector<std::string> left;   // the "left ..." lines it must give
  Entries others;                  // new names that hold no file its runs put there
};

Forecast forecast(const History& h, const Entries& before) {
  Forecast f;
  f.folder = before;
  const Places places = places_of(before);
  const std::set<std::string> none;
  // The new names that hold another file than the one a run put there: a
  // record of which the model knows nothing (a run that renamed nothing,
  // killed) may name them too.
  std::set<std::pair<std::string, std::string>> put;  // a new name, a file put there
  for (const Run& run : h.runs)
    for (const Move& move : run.moves) put.emplace(move.to, move.file);
  for (const auto& entry : before)
    if (is_new_name(entry.first) && !put.count(entry)) f.others.insert(entry);
  for (std::size_t i = h.runs.size(); i-- > 0;) {
    const Run& run = h.runs[i];
    ++f.walked;
    std::vector<const Move*> back, gone;
    std::map<std::string, std::string> own;  // a new name, and the file the run put there
    for (const Move& move : run.moves) {
      own[move.to] = move.file;
      f.movable.insert(move.file);
      const auto found = places.find(move.file);
      const std::set<std::string>& names = found == places.end() ? none : found->second;
      if (names.count(move.to))
        back.push_back(&move);
      else if (!before.count(move.to) && !before.count(move.from))
        gone.push_back(&move);
    }
    // Its new names, free as it began, that hold another file now.
    std::vector<std::string> left;
    for (const auto& entry : before)
      if (run.whole && run.new_names.count(entry.first) && !run.found.count(entry.first) &&
          (!own.count(entry.first) || own[entry.first] != entry.second))
        left.push_back(entry.first);
    const auto say_left = [&] {
      if (!left.empty()) f.left.push_back(left_line(left));
    };
    if (back.empty() && gone.empty()) {
      say_left();
      continue;
    }
    f.order = run.order;
    for (const Move* move : back)
      if (before.count(move->from) && before.at(move->from) != move->file) f.blocked = true;
    if (f.blocked) {
      f.status = 1;
      return f;
    }
    // Back under its old name; another new name it has (a link that an
    // older run killed in the fallback left) stays for that run's undo.
    for (const Move* move : back) {
      f.folder.erase(move->to);
      f.folder[move->from] = move->file;
    }
    std::sort(gone.begin(), gone.end(),
              [](const Move* a, const Move* b) { return number_of(a->to) > number_of(b->to); });
    for (std::size_t g = 0; g < gone.size() && g < 10; ++g)
      f.gone.push_back("renumber: cannot put back '" + gone[g]->from + "': '" + gone[g]->to +
                       "' is not there");
    if (gone.size() > 10)
      f.gone.push_back("renumber: and " + std::to_string(gone.size() - 10) +
                       " more files of the run cannot be put back, being under neither name");
    say_left();
    f.status = gone.empty() ? 0 : 1;
    return f;
  }
  return f;
}

class Sequence {
 public:
  explicit Sequence(unsigned seed) : dice_(seed), data_(root_.path() / "task") {
    fs::permissions(root_.path(), fs::perms(0755));
    fs::create_directory(data_);
    fs::create_symlink(".", root_.path() / "via");
    fs::create_directory(root_.path() / "bound");
    ours_.state = state_.path();
    if (actors().tiny_state.empty()) {
      tiny_ = std::make_unique<TinyFileSystem>(state_.path());
      if (!tiny_->mounted()) problem("[the state folder's tmpfs cannot be mounted]", "");
    }
    theirs_.who = "the other user's ";
    theirs_.other = true;
    theirs_.state = other_state_.path();
    if (actors().other_user.empty()) {
      // The other user writes the folder; their records, and the shims they
      // preload, in folders of their own and open to them.
      fs::permissions(data_, fs::perms(0777));
      if (chown(other_state_.path().c_str(), kOtherUser, kOtherUser) != 0)
        problem("[the other user's state folder cannot be theirs]", "");
      fs::permissions(shims_.path(), fs::perms(0755));
      fs::copy_file(RENUMBER_SIGNAL_SHIM, shims_.path() / "signal_at_call.so");
      fs::copy_file(RENUMBER_UNSUPPORTED_SHIM, shims_.path() / "renameat2_unsupported.so");
    }
  }

  void run() {
    make_folder();
    const int steps = 1 + below(7);
    for (int i = 0; i < steps; ++i) take(next_step(i == 0));
    close();
  }

  int files() const { return files_; }
  std::size_t steps() const { return log_.size(); }
  const std::vector<std::string>& kinds() const { return kinds_; }

  std::string report() const {
    std::string text = "folder:";
    for (const auto& entry : start_) text += " " + entry.first;
    text += std::string("; the second path: ") +
            (actors().bind_mount.empty() ? "a bind mount" : "a symbolic link to its parent") + "\n";
    for (std::size_t i = 0; i < log_.size(); ++i)
      text += "  " + std::to_string(i + 1) + ". " + log_[i] + "\n";
    for (const std::string& line : problems_) text += line + "\n";
    return text;
  }

 private:
  int below(int n) { return static_cast<int>(dice_() % static_cast<unsigned>(n)); }

  Entries entries() const { return identified(data_); }

  // Each problem once a step, and with the first the records as they stand.
  void problem(const std::string& kind, const std::string& detail) {
    if (std::find(kinds_.begin(), kinds_.end(), kind) == kinds_.end()) kinds_.push_back(kind);
    problems_.push_back("after step " + std::to_string(log_.size()) + ": " + kind + detail);
    if (problems_.size() > 1) return;
    for (const History* h : {&ours_, &theirs_}) {
      std::error_code error;
      for (fs::directory_iterator entry(h->state / "renumber", error), end; !error && entry != end;
           entry.increment(error))
        problems_.push_back("    " + (h->other ? h->who : std::string("our ")) + "record " +
                            entry->path().filename().string() + ":\n" + read_file(entry->path()));
    }
  }

  void make_folder() {
    flat_ = below(3) == 0 ? 0 : 1 + below(4);
    for (int s = below(3) + (flat_ == 0); s > 0; --s) subtasks_.push_back(1 + below(4));
    // Open to the other user's runs, which rename them by the fallback's
    // link too (the system lets a user link only files they may write).
    const auto data = [this](const std::string& name) {
      write_file(data_ / name, "data of " + name);
      fs::permissions(data_ / name, fs::perms(0666));
    };
    files_ = flat_;
    for (int i = 1; i <= flat_; ++i) data(flat_file(i));
    for (std::size_t s = 1; s <= subtasks_.size(); ++s) {
      files_ += subtasks_[s - 1];
      for (int i = 1; i <= subtasks_[s - 1]; ++i) data(subtask_file(static_cast<int>(s), i));
    }
    Entries foreign;
    if (below(3) == 0) foreign[target(1 + below(files_ + 1), 0)] = "the user's own";
    if (below(4) == 0) foreign["notes.txt"] = "the user's notes";
    for (const auto& entry : foreign) write_file(data_ / entry.first, entry.second);
    start_ = end_ = entries();
    for (const auto& entry : foreign) foreign_[entry.first] = start_.at(entry.first);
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
    int kind = first ? 3 * below(2) : below(13);
    if (kind == 9) {
      step.kind = Kind::other_program;
      return step;
    }
    if (kind == 10 && actors().tiny_state.empty()) {
      step.kind = Kind::state_folder;
      return step;
    }
    if (kind >= 10) {
      step.theirs = kind > 10 && actors().other_user.empty();
      kind = below(9);
    }
    const History& h = step.theirs ? theirs_ : ours_;
    step.kind = kind < 3   ? Kind::run
                : kind < 5 ? Kind::automatic
                : kind < 7 ? Kind::rerun
                           : Kind::undo;
    if (step.kind == Kind::rerun && h.last_answers.empty()) step.kind = Kind::run;
    if (step.kind == Kind::run) step.answers = typed_answers();
    if (step.kind == Kind::rerun) step.answers = h.last_answers;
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
    step.second_path = below(4) == 0;
    return step;
  }

  ProcessResult launch(const Step& step, const History& h) {
    std::vector<std::string> environment = {"XDG_STATE_HOME=" + h.state.string(),
                                            "ASAN_OPTIONS=verify_asan_link_order=0"};
    // The other user may not reach the build folder: copies of the shims.
    const std::string signal_shim =
        h.other ? (shims_.path() / "signal_at_call.so").string() : RENUMBER_SIGNAL_SHIM;
    const std::string unsupported_shim =
        h.other ? (shims_.path() / "renameat2_unsupported.so").string() : RENUMBER_UNSUPPORTED_SHIM;
    std::string preload;
    if (step.end == End::at_call) {
      preload = signal_shim;
      environment.push_back("RENUMBER_SIGNAL_AT=" + std::to_string(step.at) + " " +
                            std::to_string(step.signal_number) + " " + (step.after ? "1" : "0"));
    }
    if (step.fallback) preload += (preload.empty() ? "" : ":") + unsupported_shim;
    std::vector<std::string> arguments;
    if (step.kind == Kind::automatic) arguments = {"--auto"};
    if (step.kind == Kind::undo) arguments = {"--undo"};
    const bool some = step.end == End::cut || step.end == End::at_prompt;
    const std::string input =
        joined(step.answers, some ? static_cast<std::size_t>(step.at) : step.answers.size()) + "\n";
    const bool bound = step.second_path && actors().bind_mount.empty();
    const fs::path folder = step.second_path && !bound ? root_.path() / "via" / "task" : data_;
    const bool held = step.end == End::at_prompt;
    std::unique_ptr<ChildProcess> child;
    if (!h.other && !bound) {
      if (!preload.empty()) environment.push_back("LD_PRELOAD=" + preload);
      child = std::make_unique<ChildProcess>(RENUMBER_EXECUTABLE, arguments, folder, input,
                                             environment, held);
    } else {
      // The programs in between (unshare, sh, mount, setpriv) run without
      // the preloads: env hands them to renumber alone.
      std::vector<std::string> command;
      if (h.other)
        command = {"/usr/bin/setpriv", "--reuid=" + std::to_string(kOtherUser),
                   "--regid=" + std::to_string(kOtherUser), "--clear-groups"};
      command.push_back("/usr/bin/env");
      command.insert(command.end(), environment.begin(), environment.end());
#ifdef RENUMBER_UNDER_QEMU
      if (!preload.empty()) command.push_back("QEMU_SET_ENV=LD_PRELOAD=" + preload);
#else
      if (!preload.empty()) command.push_back("LD_PRELOAD=" + preload);
#endif
      command.push_back(h.other ? program_for_others() : std::string(RENUMBER_EXECUTABLE));
      command.insert(command.end(), arguments.begin(), arguments.end());
      if (bound) {
        // In a mount namespace of its own, taken down as the run ends.
        const std::vector<std::string> wrapper = {
            "/usr/bin/unshare", "-m", "sh", "-c",
            "mount --bind \"$1\" \"$2\" && cd \"$2\" && shift 2 && exec \"$0\" \"$@\"",
            command[0], data_.string(), (root_.path() / "bound").string()};
        command.erase(command.begin());
        command.insert(command.begin(), wrapper.begin(), wrapper.end());
      }
      const std::vector<std::string> rest(command.begin() + 1, command.end());
      child = std::make_unique<ChildProcess>(command[0], rest, folder, input,
                                             std::vector<std::string>{}, held);
    }
    if (step.end == End::at_prompt) {
      wait_at_prompt(*child);
      child->send(step.signal_number);
    }
    return child->wait();
  }

  // Every step: each file still in the folder once (or, after SIGKILL in the
  // fallback, under two names that are one file), the user's files and the
  // other program's where they were, and nothing else.
  void expect_kept(const Entries& now) {
    std::map<std::string, std::vector<std::string>> names_of;
    for (const auto& entry : now) names_of[entry.second].push_back(entry.first);
    for (const Entries* files : {&start_, &made_})
      for (const auto& entry : *files) {
        const std::vector<std::string>& names = names_of[entry.second];
        if (names.empty()) problem("[a file was lost]", ": " + entry.first);
        for (std::size_t i = 1; i < names.size(); ++i)
          if (!fs::equivalent(data_ / names[0], data_ / names[i]))
            problem("[a file was copied]", ": " + names[i]);
      }
    for (const auto& entry : now) {
      bool known = false;
      for (const Entries* files : {&start_, &made_})
        for (const auto& old : *files) known = known || old.second == entry.second;
      if (!known ||
          !(start_.count(entry.first) || is_data_name(entry.first) || is_new_name(entry.first)))
        problem("[an entry the folder never held]", ": " + entry.first);
    }
    for (const auto& entry : foreign_)
      if (!now.count(entry.first) || now.at(entry.first) != entry.second)
        problem("[a file of the user's was moved]", ": " + entry.first);
    for (const auto& entry : made_)
      if (!now.count(entry.first) || now.at(entry.first) != entry.second)
        problem("[a file that another program made was moved]", ": " + entry.first);
  }

  void expect_status(const Step& step, const ProcessResult& r) {
    if (r.status == 7) return problem("[refused as if another run held the folder]", "");
    const bool sent = step.end == End::at_call || step.end == End::at_prompt;
    if (r.signal != 0 && (!sent || r.signal != step.signal_number))
      return problem("[ended by a signal it was not sent]", ": " + text_of(r));
    std::vector<int> allowed = step.kind == Kind::undo ? std::vector<int>{0, 1, 6}
                               : step.kind == Kind::automatic
                                   ? std::vector<int>{0, 1, 2, 3, 5}
                                   : std::vector<int>{0, 1, 2, 3};
    // A run whose record cannot be begun or appended to over one that stands.
    if (step.kind != Kind::undo && !step.theirs && full_) allowed.push_back(8);
    if (r.signal == 0 && std::find(allowed.begin(), allowed.end(), r.status) == allowed.end())
      problem("[an exit status out of place]", ": " + text_of(r) + "; " + r.err.substr(0, 300));
  }

  // A step of one actor that changed the folder: the runs of the others
  // that came before it are no chain that a rerun finishes as it began.
  void changed_by(const History* actor, const Entries& before, const Entries& now) {
    if (now == before) return;
    for (History* h : {&ours_, &theirs_})
      if (h != actor) h->forget_chain();
  }

  bool finishes(const History& h, const Answers& answers) const {
    return h.chain && h.unfinished && same_renames(h.chain->answers, answers);
  }

  // A finished run leaves what its answers make of the folder; one whose
  // answers are those of the unfinished runs before it, what the first of
  // them would have left had it not been stopped, and where that one began
  // in the folder as it was made (no record to follow), its status says so.
  void expect_finished(const History& h, const Entries& before, const Entries& now,
                       const Answers& answers, const ProcessResult& r, const char* kind) {
    const bool finishing = finishes(h, answers);
    const Renamed whole = renamed_as(finishing ? h.chain->from : before, answers);
    if (!whole.foretold) return;
    if (now != whole.folder)
      problem(finishing ? kind : "[a run did not rename as answered]",
              ": differs by" + difference(whole.folder, now) + "; " + r.err.substr(0, 300));
    else if (finishing && h.chain->unfinished_only && h.chain->from == start_ &&
             r.status != (whole.failed ? 1 : 0))
      problem("[a finishing run's exit status is not true]", ": " + text_of(r));
  }

  void take(const Step& step) {
    if (step.kind == Kind::other_program) return other_program();
    if (step.kind == Kind::state_folder) return fill_or_free();
    History& h = step.theirs ? theirs_ : ours_;
    if (step.kind == Kind::undo) {
      undo(h, step);
      return h.forget_chain();
    }
    const Entries before = entries();
    const ProcessResult r = launch(step, h);
    const Entries now = entries();
    log_.push_back(text_of(step) + ": " + text_of(r) + changes(before, now));
    expect_kept(now);
    expect_status(step, r);
    changed_by(&h, before, now);
    const bool finished =
        r.signal == 0 && r.status >= 0 && (r.status & 2) == 0 && r.status != 8;

    // Its renames are a run to take back, but where it went on without a
    // record (the state folder full, no older record standing): those are
    // the folder's for good.
    const std::vector<Move> moves = moves_between(before, now);
    const std::size_t recorded = h.runs.size();
    const bool unrecorded =
        r.status != 8 &&
        r.err.find("renumber: cannot keep the record of this run") != std::string::npos;
    if (!moves.empty() && unrecorded) {
      if (forecast(h, before).status != 6)
        problem("[a run went on without a record over an older one]", ": " + r.err.substr(0, 300));
      for (const Move& move : moves) {
        for (auto entry = end_.begin(); entry != end_.end();)
          entry = entry->second == move.file ? end_.erase(entry) : std::next(entry);
        for (const auto& entry : now)
          if (entry.second == move.file) end_[entry.first] = move.file;
      }
    } else if (!moves.empty()) {
      h.runs.push_back({++order_, moves, false, {}, before});
    }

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
          const bool same_flat = h.chain && h.unfinished && h.chain->answers.size() >= 3 &&
                                 Answers(h.chain->answers.begin(), h.chain->answers.begin() + 3) ==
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
          if (same_flat && h.chain->unfinished_only) h.chain->answers = answers;
          counted_after_finished = same_flat && !h.chain->unfinished_only;
        }
        if (h.chain && h.unfinished && !counted_after_finished &&
            !same_renames(answers, h.chain->answers))
          problem("[--auto finished other answers than the unfinished run's]",
                  ": " + joined(answers, answers.size()));
        if (finished)
          expect_finished(h, before, now, answers, r,
                          "[--auto did not finish the unfinished run]");
      } else {
        if (h.unfinished_changed)
          problem("[--auto after an unfinished run counted afresh]", ": " + r.err.substr(0, 300));
        const std::optional<Answers> found = found_answers(before, step.answers);
        if (!found) {
          if (r.status != 5 || now != before)
            problem("[--auto counted where it should have refused]", ": " + text_of(r));
          return;
        }
        answers = *found;
        if (finished && !h.unfinished_changed)
          expect_finished(h, before, now, answers, r,
                          "[--auto did not finish the unfinished run]");
      }
    } else if (finished) {
      expect_finished(h, before, now, answers, r, "[a rerun did not finish the unfinished run]");
    }
    if (finished && h.runs.size() > recorded) {
      h.runs.back().whole = true;
      h.runs.back().new_names = new_names_of(answers);
    }
    h.last_answers = answers;
    if (unrecorded) {
      // No record for a rerun to finish.
      h.forget_chain();
    } else if (h.chain && same_renames(h.chain->answers, answers)) {
      h.chain->unfinished_only = h.chain->unfinished_only && !finished;
      h.unfinished = !finished;
      h.unfinished_changed = !finished && (h.unfinished_changed || now != before);
    } else if (now != before) {
      h.chain = Chain{before, answers, !finished};
      h.unfinished = h.unfinished_changed = !finished;
    } else {
      // It renamed nothing: whether the record is its own or the one
      // before, the model cannot tell.
      h.forget_chain();
    }
  }

  // Another program makes a file under a new name that is free: a copy of
  // a data file under the name that the last run's answers give it (else
  // the first numbers), or a file of its own under one of those names.
  void other_program() {
    const Entries before = entries();
    const History& last = below(2) == 0 && !theirs_.last_answers.empty() ? theirs_ : ours_;
    std::vector<std::pair<std::string, std::string>> renames;  // a data file, its new name
    if (!last.last_answers.empty()) {
      each_rename(last.last_answers, [&](const std::string& from, const std::string& to) {
        renames.emplace_back(from, to);
      });
    } else {
      const int mode = below(4) == 0;
      int number = 0;
      for (int i = 1; i <= flat_; ++i) renames.emplace_back(flat_file(i), target(++number, mode));
      for (std::size_t s = 1; s <= subtasks_.size(); ++s)
        for (int i = 1; i <= subtasks_[s - 1]; ++i)
          renames.emplace_back(subtask_file(static_cast<int>(s), i), target(++number, mode));
    }
    std::vector<std::pair<std::string, std::string>> copies;
    std::vector<std::string> free;
    for (const auto& rename : renames) {
      if (before.count(rename.second)) continue;
      free.push_back(rename.second);
      if (before.count(rename.first)) copies.push_back(rename);
    }
    std::string name, what;
    const auto one_of = [this](const auto& choices) -> const auto& {
      return choices[static_cast<std::size_t>(below(static_cast<int>(choices.size())))];
    };
    if (below(2) == 0 && !copies.empty()) {
      const auto& chosen = one_of(copies);
      fs::copy_file(data_ / chosen.first, data_ / chosen.second);
      name = chosen.second;
      what = "copies '" + chosen.first + "' to '" + name + "'";
    } else if (!free.empty()) {
      name = one_of(free);
      write_file(data_ / name, "another program's " + name);
      what = "makes '" + name + "'";
    }
    log_.push_back("another program " + (what.empty() ? "finds no new name free" : what));
    if (name.empty()) return;
    const Entries now = entries();
    made_[name] = end_[name] = now.at(name);
    changed_by(nullptr, before, now);
  }

  // Fills our state folder with a file, so that each write of a record
  // that needs more room fails with ENOSPC; or frees the room again.
  void fill_or_free() {
    const fs::path filler = state_.path() / "filler";
    if (full_) {
      fs::remove(filler);
      full_ = false;
      log_.push_back("the state folder's room is freed");
      return;
    }
    std::FILE* file = std::fopen(filler.c_str(), "wb");
    if (file == nullptr) return problem("[the state folder cannot be filled]", "");
    std::setvbuf(file, nullptr, _IONBF, 0);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
    }
    while (std::fwrite(block.data(), 1, 1, file) == 1) {
    }
    std::fclose(file);
    full_ = true;
    log_.push_back("the state folder fills up");
  }

  // An undo of `h`'s, held to the forecast of it.
  ProcessResult undo(History& h, const Step& step) {
    const Entries before = entries();
    const Forecast f = forecast(h, before);
    const ProcessResult r = launch(step, h);
    const Entries now = entries();
    log_.push_back(text_of(step) + ": " + text_of(r) + changes(before, now));
    expect_kept(now);
    expect_status(step, r);
    changed_by(&h, before, now);
    const Places was = places_of(before);
    const Places is = places_of(now);
    const Places end = places_of(f.folder);
    for (const auto& file : is) {
      const auto old = was.find(file.first);
      if (old != was.end() && old->second == file.second) continue;
      if (!f.movable.count(file.first)) {
        problem("[--undo moved a file that its runs did not]", ": " + *file.second.begin());
        continue;
      }
      // Stopped on the way, each file is where it was or where the undo
      // takes it, or under both (between the link and the removal).
      for (const std::string& name : file.second)
        if (!(old != was.end() && old->second.count(name)) &&
            !(end.count(file.first) && end.at(file.first).count(name)))
          problem("[--undo put a file where neither the folder had it nor the undo takes it]",
                  ": " + name);
    }
    const bool ended = r.signal == 0 && r.status >= 0;
    if (ended) expect_undone(f, before, now, r);
    // The runs whose records it dropped: as forecast where it went to its
    // end as forecast, else as many as are gone from the state folder.
    std::size_t dropped = 0;
    if (ended && r.status == f.status && now == f.folder)
      dropped = f.blocked ? f.walked - 1 : f.walked;
    else
      while (dropped < f.walked && h.runs.size() - dropped > records_in(h.state)) ++dropped;
    h.runs.resize(h.runs.size() - dropped);
    return r;
  }

  void expect_undone(const Forecast& f, const Entries& before, const Entries& now,
                     const ProcessResult& r) {
    const std::string detail = "; " + r.err.substr(0, 400);
    // An undo stopped after its last rename back left its marked record:
    // the next one only removes it, and says so.
    const bool finished_before =
        r.status == 0 && now == before &&
        r.err.find("' was taken back already; the record is removed\n") != std::string::npos;
    if (f.status == 6) {
      if (r.status == 6 && lines_with(r.err, "renumber: nothing to undo in this folder").empty())
        problem("[--undo refused the record]", detail);
      else if (r.status != 6 && !finished_before)
        problem("[--undo took back a run that was taken back]", ": " + text_of(r) + detail);
      if (now != before) problem("[--undo said nothing to undo, yet renamed]", "");
    } else if (r.status == 6) {
      problem(lines_with(r.err, "renumber: nothing to undo in this folder").empty()
                  ? "[--undo refused the record]"
                  : "[--undo found nothing to undo, yet a run is to be taken back]",
              detail);
    } else {
      if (now != f.folder)
        problem("[--undo did not put back its run's files]",
                ": differs by" + difference(f.folder, now) + detail);
      if (r.status != f.status)
        problem("[--undo's exit status is not true]", ": " + text_of(r) + detail);
      if (f.blocked && r.err.rfind("renumber: cannot undo the latest run: ", 0) != 0)
        problem("[--undo did not say which old names are taken]", detail);
    }
    // Each file it cannot put back named, and no other.
    const std::vector<std::string> gone = lines_with(r.err, "renumber: cannot put back '");
    for (const std::string& line : f.gone)
      if (std::count(gone.begin(), gone.end(), line) != 1)
        problem("[--undo did not name once a file it cannot put back]", ": " + line + detail);
    for (const std::string& line : gone) {
      const std::vector<std::string> names = quoted_in(line);
      if (std::find(f.gone.begin(), f.gone.end(), line) == f.gone.end() &&
          (names.size() != 2 || before.count(names[0]) || before.count(names[1])))
        problem("[--undo named a file it can put back as gone]", ": " + line);
    }
    if (!gone.empty() && r.status != 1)
      problem("[--undo named files it cannot put back, yet exited as if all were back]", detail);
    // The files others put at its runs' new names, said once.
    const std::vector<std::string> left = lines_with(r.err, "renumber: left ");
    for (const std::string& line : f.left)
      if (std::count(left.begin(), left.end(), line) != 1)
        problem("[--undo did not say once that it left a file that its run did not put there]",
                ": " + line + detail);
    for (const std::string& line : left) {
      if (std::find(f.left.begin(), f.left.end(), line) != f.left.end()) continue;
      for (const std::string& name : quoted_in(line))
        if (!f.others.count(name))
          problem("[--undo said it left a file that its run put there]", ": " + line);
    }
  }

  // The closing undos, each user's own, of the latest run first, until each
  // finds nothing left; then the folder must be as it began, the other
  // program's files where it made them.
  void close() {
    const std::size_t limit = ours_.runs.size() + theirs_.runs.size() + 2;
    for (std::size_t i = 0;; ++i) {
      History* latest = nullptr;
      unsigned order = 0;
      for (History* h : {&ours_, &theirs_}) {
        const Forecast f = forecast(*h, entries());
        if (f.status != 6 && f.order >= order) {
          latest = h;
          order = f.order;
        }
      }
      if (latest == nullptr) break;
      if (i == limit) return problem("[--undo never ran out of runs to undo]", "");
      Step undo_step;
      undo_step.theirs = latest->other;
      undo_step.second_path = below(4) == 0;
      undo(*latest, undo_step);
    }
    for (History* h : {&ours_, &theirs_}) {
      if (h->other && !actors().other_user.empty()) continue;
      Step undo_step;
      undo_step.theirs = h->other;
      const ProcessResult r = undo(*h, undo_step);
      std::istringstream lines(r.err);
      for (std::string line; std::getline(lines, line);)
        if (r.status == 6 && line != "renumber: nothing to undo in this folder" &&
            line.rfind("renumber: left ", 0) != 0)
          problem("[--undo refused the record]", ": " + line);
    }
    const Entries now = entries();
    if (now != end_)
      problem("[nothing left to undo before the folder was back at its start]",
              ": differs by" + difference(end_, now));
  }

  std::mt19937 dice_;
  TempFolder root_;  // the data folder, task/, and the ways to it: bound/ and via/task
  fs::path data_;
  TempFolder state_;
  std::unique_ptr<TinyFileSystem> tiny_;  // on state_, where it can be mounted
  TempFolder other_state_;
  TempFolder shims_;
  History ours_;
  History theirs_;
  unsigned order_ = 0;
  bool full_ = false;
  int flat_ = 0;
  std::vector<int> subtasks_;
  int files_ = 0;
  Entries foreign_;  // the user's own files in the folder as it began
  Entries made_;     // the files that the other program made
  Entries start_;
  Entries end_;  // the folder once every run recorded is taken back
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
  const Actors& machine = actors();
  for (const auto& missing : {std::make_pair("the other user's runs", machine.other_user),
                              std::make_pair("the bind mount", machine.bind_mount),
                              std::make_pair("the state folder that fills up", machine.tiny_state)})
    if (!missing.second.empty())
      std::cout << "[ SKIPPED  ] the sweep runs without " << missing.first << ": "
                << missing.second << "\n";
  const auto began = std::chrono::steady_clock::now();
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
    if (replay) std::cout << "seed " << seed << ":\n" << sequence.report();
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
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - began);
  std::cout << "[ NOTE     ] " << count << " sequences in " << took.count() << " ms, "
            << took.count() / std::max(count, 1u) << " ms each\n";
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
