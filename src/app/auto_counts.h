#ifndef RENUMBER_APP_AUTO_COUNTS_H_
#define RENUMBER_APP_AUTO_COUNTS_H_

#include <optional>
#include <ostream>

#include "renaming/found_counts.h"
#include "renaming/listing_cache.h"

/// The counts that --auto answers with, found in one listing of the folder,
/// which `listing` keeps for the run's record. Nothing where the folder
/// cannot be listed, holds no data files, or holds entries that fit no run
/// (the first ten named): `err` says why, and that nothing was renamed.
std::optional<FoundCounts> count_for_auto(ListingCache& listing, std::ostream& err);

#endif  // RENUMBER_APP_AUTO_COUNTS_H_
