#ifndef RENUMBER_TESTS_SUPPORT_SPLIT_RENAME_POSIX_H_
#define RENUMBER_TESTS_SUPPORT_SPLIT_RENAME_POSIX_H_

// A rename by link and removal cut in two by SIGKILL, and what finishes it:
// run on a folder of subtask1_01.txt and subtask1_02.txt, answered "1 0 1 2",
// killed once subtask1_02.txt has been linked to .2.in, so that .1.in is
// renamed and subtask1_02.txt stands under both names, with the run's record
// as the kill left it.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/process.h"

/// A kind of entry that link() can give a second name.
struct SplitKind {
  const char* name;
  bool (*make)(const std::filesystem::path& at);  // false where this machine cannot
};

/// A file, a dangling link, a link to a file, a FIFO, a socket and a device.
extern const std::vector<SplitKind> kSplitKinds;

/// How the cut run is taken on: --undo, the same answers again, or --auto.
struct Finisher {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  std::string err;  // what it says when it repairs the split
  bool puts_back;   // true: the folder as before the run; false: as after it
};

extern const std::vector<Finisher> kFinishers;

/// Something else than a split under subtask1_02.txt and .2.in, put there after the
/// cut run: no finisher may touch either name.
struct NotASplit {
  const char* name;
  void (*make)(const std::filesystem::path& folder);  // replaces both names
};

/// Two files of one size with different bytes, each with a second link; a
/// copy with the same bytes but one link; links of one length pointing to
/// different places, each with a second link; two folders.
extern const std::vector<NotASplit> kNotSplits;
/// kNotSplits, and where no FUSE file system may number one file's names
/// apart, a copy with the same bytes, each with a second link: two inodes
/// are two files there.
extern const std::vector<NotASplit> kNotSplitsOffFuse;

inline void PrintTo(const SplitKind& kind, std::ostream* out) { *out << kind.name; }
inline void PrintTo(const Finisher& finisher, std::ostream* out) { *out << finisher.name; }
inline void PrintTo(const NotASplit& other, std::ostream* out) { *out << other.name; }

/// Runs renumber in `folder` on the link-then-remove rename and kills it as
/// soon as it has linked an entry to `name`.
ProcessResult run_killed_after_linking(const std::filesystem::path& folder,
                                       const std::string& answers, const std::string& name);

/// Makes the split of an entry of `kind` in the empty `folder` and has
/// `finisher` take it on: it must end with status 0 and the folder whole.
/// `inodes_kept`: the entry must end under one name as the very entry it
/// was. False where the machine cannot make the kind.
bool expect_split_finished(const std::filesystem::path& folder, const SplitKind& kind,
                           const Finisher& finisher, bool inodes_kept);

/// Makes the split of a file in the empty `folder`, puts `other` in its place,
/// and has `finisher` take it on, touching neither name: a rerun or --auto
/// must fail on that rename, the undo must leave it and say so once.
void expect_left_alone(const std::filesystem::path& folder, const NotASplit& other,
                       const Finisher& finisher, bool inodes_kept);

#endif  // RENUMBER_TESTS_SUPPORT_SPLIT_RENAME_POSIX_H_
