/*
 * Turns one listing of the folder into counts: each name goes to a CountFinder as it is listed,
 * and the counts are returned only if there are data files and not one misfit.
 */
#include "app/auto_counts.h"

#include <cstddef>
#include <string>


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
  // With 13 misfits, ten get a line of their own, this line tells of 3 more, and the summary below
  // still says 13; with exactly ten it is left out.
  if (misfits > kMisfitsNamed)
    err << "renumber: and " << misfits - kMisfitsNamed << " more like these\n";
  err << "renumber: --auto cannot tell the counts: " << misfits
      << (misfits == 1 ? " entry fits" : " entries fit")
      << " no run of data files; nothing was renamed\n";
  return std::nullopt;
}
