#ifndef RENUMBER_RECORD_RECORD_NAMES_H_
#define RENUMBER_RECORD_RECORD_NAMES_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A folder's records in the state folder, for the folder's record file name
// "STEM.record": "STEM.N.record", N rising by one with each run begun, the
// latest the highest. "STEM.record" itself, as versions before the history
// kept it, counts as the oldest, N = 0. A record is made or removed in one
// step; none is ever renamed.

/// How many of a folder's records are kept.
inline constexpr std::size_t kKeptRecords = 20;

/// "STEM" of `file_name` "STEM.record".
std::string record_stem(std::string_view file_name);

/// The entry name of record `number`.
std::string record_entry(std::string_view stem, std::uint64_t number);

/// The number of the record named `entry`, when it is one of stem's.
std::optional<std::uint64_t> record_number(std::string_view stem, std::string_view entry);

/// The numbers of stem's records among `entries`, in order, oldest first.
std::vector<std::uint64_t> record_numbers(std::string_view stem,
                                          const std::vector<std::string>& entries);

/// Whether `entry` is named as a record of some folder's: "STEM.record" or
/// "STEM.N.record", STEM a word without a dot.
bool names_a_record(std::string_view entry);

#endif  // RENUMBER_RECORD_RECORD_NAMES_H_
