/*
 * Turns the record of an unfinished run back into the answers that its dialogue needs to finish
 * it. A single listing of the folder both checks data file names against the recorded passes and,
 * where the run stopped before its subtask pass, collects the subtask names to be counted. One
 * unexpected name is enough to give no answers at all.
 */
#include "record/finishing_answers.h"

#include <string>

#include "record/run_progress.h"
#include "renaming/names.h"
#include "renaming/found_counts.h"

// The leading answer comes from the first pass alone: 0 if it is flat, else 1. A sole subtask pass
// with counts 3 and 5 gives 1, its mode, 2, 3, 5.
std::vector<std::int32_t> recorded_answers(const RunRecord& record) {
  std::vector<std::int32_t> answers;
  if (record.passes.empty()) return answers;
  answers.push_back(record.passes.front().plan.kind() == PassPlan::Kind::flat ? 0 : 1);
  for (const PassRecord& pass : record.passes) {
    answers.push_back(pass.plan.mode());
    if (pass.plan.kind() == PassPlan::Kind::subtasks)
      answers.push_back(static_cast<std::int32_t>(pass.plan.counts().size()));
    answers.insert(answers.end(), pass.plan.counts().begin(), pass.plan.counts().end());
  }
  return answers;
}

std::optional<FinishingAnswers> answers_to_finish(const RunRecord& record, Folder& folder,
                                                  bool case_blind) {
  if (record.finished() || record.passes.empty()) return std::nullopt;
  // Stopped in its flat pass or after it: the subtask sets are untouched.
  const bool counted = record.passes.back().plan.kind() == PassPlan::Kind::flat;
  CountFinder subtasks;
  bool all_planned = true;
  bool left = false;  // an entry of a data file's form: each is one to rename
  std::string reason;
  const bool listed = folder.list(
      [&](std::string_view name, FileId) {
        if (!all_planned) return;
        const auto place = parse_data_name(name, case_blind);
        if (!place) return;
        left = true;
        // Where names are found whatever their case, "SUBTASK1_02.TXT" is
        // the run's subtask1_02.txt.
        const std::string own =
            case_blind && place->own_width ? own_name(*place) : std::string(name);
        if (counted && !place->flat) return subtasks.add(name);
        bool planned = false;
        // A source that the record says was renamed already does not count as planned, so a file
        // found under that old name stops the finishing.
        for (const PassRecord& pass : record.passes) {
          const auto number = pass.plan.source_number(own);
          planned = planned || (number && !said_it_made(record, pass, *number));
        }
        all_planned = planned;
      },
      reason);
  if (!listed || !all_planned) return std::nullopt;
  const FoundCounts found = subtasks.counts();
  if (counted && !found.misfits.empty()) return std::nullopt;

  FinishingAnswers finishing;
  finishing.counted = counted;
  finishing.left = left;
  std::vector<GivenAnswer>& answers = finishing.answers;
  for (const std::int32_t answer : recorded_answers(record)) answers.emplace_back(answer);
  // With a recorded flat set of 10 and found sets of 3 and 5, the answers are 0, the flat mode,
  // 10, a blank, 2, 3, 5.
  if (counted) {
    answers.emplace_back();  // the subtask sets' mode is asked
    answers.emplace_back(static_cast<std::int32_t>(found.data_no.size()));
    answers.insert(answers.end(), found.data_no.begin(), found.data_no.end());
  }
  return finishing;
}
