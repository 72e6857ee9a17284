#ifndef RENUMBER_APP_AUTO_COUNTS_H_
#define RENUMBER_APP_AUTO_COUNTS_H_

#include <optional>
#include <ostream>

#include "record/run_record.h"
#include "renaming/folder.h"
#include "renaming/found_counts.h"
#include "renaming/listing_cache.h"

/// The counts that --auto answers with, found in one listing of the folder,
/// which `listing` keeps for the run's record. Nothing where the folder
/// cannot be listed, holds no data files, or holds entries that fit no run
/// (the first ten named): `err` says why, and that nothing was renamed.
std::optional<FoundCounts> count_for_auto(ListingCache& listing, std::ostream& err);

/// Whether finishing the unfinished run of `record` finds anything in
/// `folder` to rename: a source of a rename the run had still to make, or,
/// where the run stopped before its subtask pass, a subtask set to count.
/// True too where the folder cannot be listed, so that the run says why.
/// `case_blind` as for parse_data_name().
bool left_to_finish(const RunRecord& record, Folder& folder, bool case_blind);

#endif  // RENUMBER_APP_AUTO_COUNTS_H_
