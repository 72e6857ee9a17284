/*
 * Judges a rename by its pass's recorded sets first, then by the names the caller found in the
 * folder, with file ids, where known, settling whose file the new name holds.
 */
#include "record/run_progress.h"

bool own_rename(const PassRecord& pass, std::int64_t number) {
  if (pass.made.contains(number)) return !pass.failed.contains(number);
  return !pass.taken.contains(number) && !pass.failed.contains(number) &&
         (!pass.sources || pass.sources->contains(number));
}

bool said_it_made(const RunRecord& record, const PassRecord& pass, std::int64_t number) {
  return record.end && number <= record.reached && own_rename(pass, number);
}

Outcome outcome_of(const RunRecord& record, const PassRecord& pass, std::int64_t number,
                   const NamesNow& now, std::int64_t reach) {
  const bool known_not = pass.failed.contains(number) ||
                         (pass.taken.contains(number) && !pass.made.contains(number));
  if (known_not) return Outcome::not_its;
  // Beyond what the run found or got to: a new name there now is another's.
  if (!own_rename(pass, number) || (record.end && number > record.reached))
    return now.target ? Outcome::other_file : Outcome::not_its;
  // Without an end, reach 40 counts 39 as passed but not 40: with neither name left, 39 is gone
  // and 40 not made.
  const bool passed = record.end || number < reach;
  if (!now.target) return now.source || !passed ? Outcome::not_made : Outcome::gone;
  // Tested before the ids, which would match here too and give made.
  if (now.one_file) return Outcome::split;
  const FileId was = pass.id_of(number);
  if (was != 0 && now.target_id != 0)
    return now.target_id == was ? Outcome::made : Outcome::other_file;
  // With either id unknown, only the names are left to go by.
  return now.source && !passed ? Outcome::other_file : Outcome::made;
}
