#include "questions/answer_checks.h"

#include <string>

#include "renaming/names.h"

namespace {

const char kWarning[] = "renumber: warning: ";

std::string files(std::int32_t count) {
  return std::to_string(count) + (count == 1 ? " file" : " files");
}

// The set `set` ("the flat set", "subtask 2") was answered as `count` files,
// named by `name_of` from file 1; a count below 1 names none.
template <typename NameOf>
void check_set(const std::string& set, std::int32_t count, NameOf name_of, Folder& folder,
               std::ostream& err) {
  const std::int64_t last = count > 0 ? count : 0;
  if (last > 0 && !folder.has(name_of(last).c_str()))
    err << kWarning << set << " was answered as " << files(count) << ", but " << name_of(last)
        << " is not there\n";
  if (folder.has(name_of(last + 1).c_str()))
    err << kWarning << name_of(last + 1) << " is there too, but " << set << " was answered as "
        << files(count) << "; it keeps its name\n";
}

}  // namespace

void check_flat_answer(std::int32_t num_of_data, Folder& folder, std::ostream& err) {
  check_set("the flat set", num_of_data, flat_name, folder, err);
}

void check_subtask_answers(bool flat_pass_ran, std::int32_t no_of_sub_tasks,
                           const std::vector<std::int32_t>& data_no, Folder& folder,
                           std::ostream& err) {
  if (!flat_pass_ran && folder.has(flat_name(1).c_str()))
    err << kWarning << flat_name(1)
        << " is there too, but subtask sets only were answered; the flat set keeps its names\n";
  for (std::size_t index = 0; index < data_no.size(); ++index) {
    const auto subtask_no = static_cast<std::int64_t>(index + 1);
    check_set("subtask " + std::to_string(subtask_no), data_no[index],
              [subtask_no](std::int64_t file_no) { return subtask_name(subtask_no, file_no); },
              folder, err);
  }
  const auto next = static_cast<std::int64_t>(data_no.size()) + 1;
  if (folder.has(subtask_name(next, 1).c_str()))
    err << kWarning << subtask_name(next, 1) << " is there too, but " << no_of_sub_tasks
        << (no_of_sub_tasks == 1 ? " subtask was" : " subtasks were") << " answered; subtask "
        << next << " keeps its names\n";
}
