#include "record/undo_sequence.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

bool undo_renames(const RunRecord& record, const UndoPlan& plan, Folder& folder,
                  CommandRunner& runner, RenameTally& tally) {
  runner.begin_pass(plan.count());
  for (std::size_t p = record.passes.size(); p-- > 0;) {
    for (const std::int64_t number : plan.numbers[p]) {
      if (runner.interrupted()) break;
      const PassRecord& pass = record.passes[p];
      const command_line made = pass.plan.command(number);
      // Looked at again just before: the plan may be a while old by now.
      const FileId was = pass.id_of(number);
      const FileId now = was == 0 ? 0 : folder.id_of(made.target);
      if (now != 0 && now != was) {
        tally.name_missing(made, true);
        continue;
      }
      const command_line line = respelled(reversed_command(made), pass.spelled, number);
      runner.echo_command(line);
      runner.run_command(line);
    }
  }
  runner.end_pass();
  return !runner.interrupted();
}

void report_missing(const RunRecord& record, const UndoPlan& plan, RenameTally& tally) {
  constexpr std::int64_t kNamed = 10;
  std::int64_t named = 0;
  for (std::size_t p = record.passes.size(); p-- > 0;) {
    const auto& runs = plan.missing[p];
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
      for (std::int64_t number = run->second; number >= run->first; --number) {
        if (named == kNamed) {
          tally.count_missing(plan.missing_count() - named);
          return;
        }
        // One whose new name is left as it is holds another file there.
        const auto& others = plan.others[p];
        tally.name_missing(record.passes[p].plan.command(number),
                           std::binary_search(others.begin(), others.end(), number));
        ++named;
      }
  }
}

void report_others(const RunRecord& record, const UndoPlan& plan, std::ostream& err,
                   std::set<std::string>& said) {
  constexpr std::size_t kNamed = 3;
  std::vector<std::string> named;
  std::int64_t count = 0;
  for (std::size_t p = 0; p < record.passes.size(); ++p)
    for (const std::int64_t number : plan.others[p]) {
      std::string target = record.passes[p].plan.command(number).target;
      if (!said.insert(target).second) continue;
      ++count;
      if (named.size() < kNamed) named.push_back(std::move(target));
    }
  if (count == 0) return;
  err << "renumber: left " << (count == 1 ? "'" : std::to_string(count) + " files as they are: '");
  for (std::size_t i = 0; i < named.size(); ++i) err << (i > 0 ? "', '" : "") << named[i];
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
    for (const std::int64_t number : plan.blocked[p]) {
      if (named == kNamed) break;
      err << (named > 0 ? "', '" : "") << record.passes[p].plan.command(number).source;
      ++named;
    }
  err << "'" << (count > named ? ", and " + std::to_string(count - named) + " more" : "") << '\n'
      << "renumber: nothing was renamed; move " << (count == 1 ? "that file" : "those files")
      << " away, then run renumber --undo again\n";
  return true;
}
