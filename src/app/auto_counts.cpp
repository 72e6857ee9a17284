#include "app/auto_counts.h"

#include <cstddef>
#include <string>

#include "record/run_progress.h"
#include "renaming/names.h"

namespace {

constexpr std::size_t kMisfitsNamed = 10;

}  // namespace

std::optional<FoundCounts> count_for_auto(ListingCache& listing, std::ostream& err) {
  CountFinder finder;
  std::string reason;
  if (!listing.list_and_keep([&finder](std::string_view name) { finder.add(name); }, reason)) {
    err << "renumber: cannot list the current folder: " << reason << '\n';
    return std::nullopt;
  }
  FoundCounts found = finder.counts();
  if (!found.has_data_files()) {
    err << "renumber: --auto found no data files here (01.txt, ..., subtask1_01.txt, "
           "...); nothing was renamed\n";
    return std::nullopt;
  }
  if (found.misfits.empty()) return found;
  const std::size_t misfits = found.misfits.size();
  for (std::size_t i = 0; i < misfits && i < kMisfitsNamed; ++i)
    err << "renumber: " << misfit_text(found.misfits[i]) << '\n';
  if (misfits > kMisfitsNamed)
    err << "renumber: and " << misfits - kMisfitsNamed << " more like these\n";
  err << "renumber: --auto cannot tell the counts: " << misfits
      << (misfits == 1 ? " entry fits" : " entries fit")
      << " no run of data files; nothing was renamed\n";
  return std::nullopt;
}

bool left_to_finish(const RunRecord& record, Folder& folder, bool case_blind) {
  if (record.passes.empty()) return false;
  const bool counted = record.passes.back().plan.kind() == PassPlan::Kind::flat;
  bool found = false;
  std::string reason;
  const bool listed = folder.list(
      [&](std::string_view name, FileId) {
        if (found) return;
        const auto place = parse_data_name(name, case_blind);
        if (!place) return;
        if (counted && !place->flat) {
          found = true;
          return;
        }
        const std::string own =
            case_blind && place->own_width ? own_name(*place) : std::string(name);
        for (const PassRecord& pass : record.passes) {
          const auto number = pass.plan.source_number(own);
          found = found || (number && !said_it_made(record, pass, *number));
        }
      },
      reason);
  return found || !listed;
}
