/*
 * Rebuilds an unfinished run's answers from its record. The folder is listed first, and one data
 * file outside the remaining work gives nothing. Then the recorded passes, in order, are written
 * out as one series of answers.
 */
#include "renaming/finishing_answers.h"

#include <string>

#include "renaming/data_name.h"

std::optional<std::vector<std::int32_t>> answers_to_finish(const RunRecord& record,
                                                           FolderView& folder, bool case_blind) {
  if (record.finished() || record.passes.empty() ||
      record.passes.back().plan.kind() != PassPlan::Kind::subtasks)
    return std::nullopt;
  bool all_planned = true;
  std::string reason;
  const bool listed = folder.list(
      [&](std::string_view name) {
        if (!all_planned) return;
        const auto place = parse_data_name(name, case_blind);
        if (!place) return;
        // Where names are found whatever their case, "SUBTASK1_02.TXT" is
        // the run's subtask1_02.txt.
        const std::string own =
            case_blind && place->own_width ? own_name(*place) : std::string(name);
        bool planned = false;
        for (const PassRecord& pass : record.passes) {
          // Once the record has its end, a source at or below `reached` that neither failed nor
          // was taken counts as renamed, so finding it makes the name unplanned: with reached 5,
          // number 3 does, number 6 does not.
          const auto number = pass.plan.source_number(own);
          planned = planned || (number && !(record.end && *number <= record.reached &&
                                            !pass.failed.contains(*number) &&
                                            !pass.taken.contains(*number)));
        }
        all_planned = planned;
      },
      reason);
  if (!listed || !all_planned) return std::nullopt;

  std::vector<std::int32_t> answers;
  const PassPlan& first = record.passes.front().plan;
  answers.push_back(first.kind() == PassPlan::Kind::flat ? 0 : 1);
  // Flat counts {3}, then subtask counts {2, 4}, give 0, mode, 3, mode, 2, 2, 4: a subtask mode is
  // followed by how many subtasks there are.
  for (const PassRecord& pass : record.passes) {
    answers.push_back(pass.plan.mode());
    if (pass.plan.kind() == PassPlan::Kind::subtasks)
      answers.push_back(static_cast<std::int32_t>(pass.plan.counts().size()));
    answers.insert(answers.end(), pass.plan.counts().begin(), pass.plan.counts().end());
  }
  return answers;
}
