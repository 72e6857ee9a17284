/*
 * Carries out a planned undo through the runner and words the reports on what the plan leaves
 * alone. undo_renames() walks passes and numbers from last to first, rebuilding each forward
 * command from its pass's plan and reversing it; the three report functions rename nothing. The
 * plan's sets are indexed by pass, so plan and record must belong together. report_blocked() tells
 * the user that nothing was renamed, which holds only before undo_renames() has run.
 */
#include "record/undo_sequence.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "renaming/echo_and_run.h"

bool undo_renames(const RunRecord& record, const UndoPlan& plan, Folder& folder,
                  CommandRunner& runner, RenameTally& tally) {
  runner.begin_pass(plan.count(), nullptr);
  for (std::size_t p = record.passes.size(); p-- > 0;) {
    const PassRecord& pass = record.passes[p];
    plan.numbers[p].each_descending([&](std::int64_t number) {
      // The return ends only this callback, so the check is met again for each number left, in
      // earlier passes too.
      if (runner.interrupted()) return;
      const command_line made = pass.plan.command(number);
      // Looked at again just before: the plan may be a while old by now.
      const FileId was = pass.id_of(number);
      // An id of 0 leaves nothing to compare: the rename then goes ahead, and the runner reports
      // it if it fails.
      const FileId now = was == 0 ? 0 : folder.id_of(made.target);
      if (now != 0 && now != was) {
        tally.name_missing(made, true);
        return;
      }
      // Respelled after the reversal, when the old name is the target: with "02.TXT" kept, the
      // command gives that back instead of "02.txt".
      const command_line line = respelled(reversed_command(made), pass.spelled, number);
      echo_and_run(line, runner);
    });
  }
  runner.end_pass();
  return !runner.interrupted();
}

void report_missing(const RunRecord& record, const UndoPlan& plan, RenameTally& tally) {
  constexpr std::int64_t kNamed = 10;
  std::int64_t named = 0;
  for (std::size_t p = record.passes.size(); p-- > 0 && named <= kNamed;) {
    plan.missing[p].each_descending([&](std::int64_t number) {
      // With 25 missing, ten are named and the eleventh adds one line for the other 15; with
      // exactly ten, no such line follows.
      if (named == kNamed) {
        tally.count_missing(plan.missing_count() - named);
        ++named;  // counted: no more
      }
      if (named > kNamed) return;
      // One whose new name is left as it is holds another file there.
      tally.name_missing(record.passes[p].plan.command(number),
                         plan.others[p].contains(number));
      ++named;
    });
  }
}

void report_others(const RunRecord& record, const UndoPlan& plan, std::ostream& err,
                   std::set<std::string>& said) {
  constexpr std::size_t kNamed = 3;
  std::vector<std::string> named;
  std::int64_t count = 0;
  for (std::size_t p = 0; p < record.passes.size(); ++p)
    plan.others[p].each([&](std::int64_t number) {
      std::string target = record.passes[p].plan.command(number).target;
      // A target shared by two passes, or told of by an earlier call, is neither counted nor named
      // again.
      if (!said.insert(target).second) return;
      ++count;
      if (named.size() < kNamed) named.push_back(std::move(target));
    });
  if (count == 0) return;
  err << "renumber: left " << (count == 1 ? "'" : std::to_string(count) + " files as they are: '");
  for (std::size_t i = 0; i < named.size(); ++i) err << (i > 0 ? "', '" : "") << named[i];
  // Five files give three quoted names, then ", and 2 more".
  const auto more = count - static_cast<std::int64_t>(named.size());
  err << "'" << (more > 0 ? ", and " + std::to_string(more) + " more" : "")
      << (count == 1 ? " as it is" : "") << ": the run did not put "
      << (count == 1 ? "it" : "them") << " there\n";
}

bool report_blocked(const RunRecord& record, const UndoPlan& plan, std::ostream& err) {
  constexpr std::int64_t kNamed = 3;
  const std::int64_t count = plan.blocked_count();
  if (count == 0) return false;
  err << "renumber: cannot undo the latest run: "
      << (count == 1 ? "the old name of one of its files is taken by another file: '"
                     : std::to_string(count) + " old names of its files are taken by other files: '");
  std::int64_t named = 0;
  for (std::size_t p = 0; p < record.passes.size() && named < kNamed; ++p)
    plan.blocked[p].each([&](std::int64_t number) {
      if (named == kNamed) return;
      err << (named > 0 ? "', '" : "") << record.passes[p].plan.command(number).source;
      ++named;
    });
  err << "'" << (count > named ? ", and " + std::to_string(count - named) + " more" : "") << '\n'
      << "renumber: nothing was renamed; move " << (count == 1 ? "that file" : "those files")
      << " away, then run renumber --undo again\n";
  return true;
}
