/*
 * Compares the counts answered for a pass with what the folder holds, and writes warnings without
 * changing a count or stopping the pass. Both entry points hand each set to check_set(), which
 * takes its name function as a parameter, so flat and subtask names share the same checks. With a
 * listing, missing_runs() gathers the gaps into one line; without one, a single look-up of the
 * last file stands in for it.
 */
#include "questions/answer_checks.h"

#include <cstddef>
#include <string>
#include <utility>

#include "renaming/names.h"

namespace {

const char kWarning[] = "renumber: warning: ";
constexpr std::size_t kLookAlikesNamed = 10;

std::string files(std::int32_t count) {
  return std::to_string(count) + (count == 1 ? " file" : " files");
}

// The runs of files 1 to `last` of `set` that are not there: "04.txt",
// "01.txt to 09.txt and 12.txt", and how many files they hold.
template <typename NameOf>
std::pair<std::string, std::int64_t> missing_runs(std::int64_t set, std::int64_t last,
                                                  NameOf name_of, const FolderView& there) {
  std::vector<std::string> runs;
  std::int64_t missing = 0;
  for (std::int64_t file_no = 1; file_no <= last;) {
    // The gap ends just before the next file there, or at `last`. With only 10 and 11 there and
    // `last` 12, the first turn gives 1 to 9, the skip below stops at 12, and the second turn
    // gives 12 alone: two runs, 10 missing. When `file_no` itself is there, `end` falls below it
    // and no run is added.
    const auto next = there.next_there(set, file_no);
    const std::int64_t end = next && *next <= last ? *next - 1 : last;
    if (end >= file_no) {
      runs.push_back(end == file_no ? name_of(file_no) : name_of(file_no) + " to " + name_of(end));
      missing += end - file_no + 1;
    }
    // On past the files there, one by one: they are the folder's.
    for (file_no = end + 1; file_no <= last && there.has(set, file_no);) ++file_no;
  }
  std::string text;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
    text += runs[i];
  }
  return {text, missing};
}

// The set `set` ("the flat set", "subtask 2"), `set_no` in the listing, was
// answered as `count` files, named by `name_of` from file 1; a count below 1
// names none.
template <typename NameOf>
void check_set(const std::string& set, std::int64_t set_no, std::int32_t count, NameOf name_of,
               const FolderView* there, Folder& folder, std::ostream& err) {
  // Zero and negative counts both become 0, so the look-up after the last file then tries file 1.
  // Being 64-bit, `last + 1` cannot overflow even for the count 2147483647.
  const std::int64_t last = count > 0 ? count : 0;
  const std::string answered = set + " was answered as " + files(count);
  if (there == nullptr) {
    if (last > 0 && !folder.has(name_of(last).c_str()))
      err << kWarning << answered << ", but " << name_of(last) << " is not there\n";
  } else if (last > 0) {
    const auto [runs, missing] = missing_runs(set_no, last, name_of, *there);
    if (missing > 0)
      err << kWarning << answered << ", but " << runs << (missing == 1 ? " is" : " are")
          << " not there\n";
    const std::vector<Misfit> look_alikes = there->look_alikes(set_no, last);
    for (std::size_t i = 0; i < look_alikes.size() && i < kLookAlikesNamed; ++i)
      err << kWarning << misfit_text(look_alikes[i]) << "; it keeps its name\n";
    if (look_alikes.size() > kLookAlikesNamed)
      err << kWarning << "and " << look_alikes.size() - kLookAlikesNamed
          << " more names written another way keep theirs\n";
  }
  if (folder.has(name_of(last + 1).c_str()))
    err << kWarning << name_of(last + 1) << " is there too, but " << answered
        << "; it keeps its name\n";
}

}  // namespace

void check_flat_answer(std::int32_t num_of_data, const FolderView* files, Folder& folder,
                       std::ostream& err) {
  check_set("the flat set", 0, num_of_data, flat_name, files, folder, err);
}

void check_subtask_answers(bool flat_pass_ran, std::int32_t no_of_sub_tasks,
                           const std::vector<std::int32_t>& data_no, const FolderView* files,
                           Folder& folder, std::ostream& err) {
  // After a flat pass, check_flat_answer() has dealt with the flat set, so this look-up is made
  // only when that pass was skipped.
  if (!flat_pass_ran && folder.has(flat_name(1).c_str()))
    err << kWarning << flat_name(1)
        << " is there too, but subtask sets only were answered; the flat set keeps its names\n";
  for (std::size_t index = 0; index < data_no.size(); ++index) {
    const auto subtask_no = static_cast<std::int64_t>(index + 1);
    check_set("subtask " + std::to_string(subtask_no), subtask_no, data_no[index],
              [subtask_no](std::int64_t file_no) { return subtask_name(subtask_no, file_no); },
              files, folder, err);
  }
  // Taken from the counts held, not from `no_of_sub_tasks`: a negative answer leaves `data_no`
  // empty, and subtask 1 is then the one looked up.
  const auto next = static_cast<std::int64_t>(data_no.size()) + 1;
  if (folder.has(subtask_name(next, 1).c_str()))
    err << kWarning << subtask_name(next, 1) << " is there too, but " << no_of_sub_tasks
        << (no_of_sub_tasks == 1 ? " subtask was" : " subtasks were") << " answered; subtask "
        << next << " keeps its names\n";
}
