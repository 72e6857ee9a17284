#ifndef RENUMBER_RECORD_RUN_RECORD_H_
#define RENUMBER_RECORD_RUN_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "renaming/folder.h"
#include "renaming/id_runs.h"
#include "renaming/number_set.h"
#include "renaming/pass_plan.h"
#include "record/spellings.h"

/// How a recorded run ended, when it had the time to say so.
enum class RunEnd { finished, interrupted, input_ended };

/// A pass as its record holds it.
struct PassRecord {
  PassPlan plan;
  /// The targets there as it began.
  NumberSet taken;
  /// Those of them that an unfinished run with the same answers had made:
  /// this run counted them as done; they are that run's to undo.
  NumberSet done;
  /// Renames that the listing did not foresee, made all the same: a target
  /// listed as taken, or a source not listed (the listing was stale, or the
  /// file came since).
  NumberSet made;
  /// Renames that failed.
  NumberSet failed;
  /// The sources there as it began; none in records of older versions,
  /// which did not say.
  std::optional<NumberSet> sources;
  /// Their files' ids by the number of their rename, where the file system
  /// gives ids that last: none, or one for each of `sources`.
  IdRuns ids;
  /// The sources that the folder spelt in another case.
  Spellings spelled;

  /// The id that the source of `number` had as the pass began; 0: unknown.
  FileId id_of(std::int64_t number) const;
};

/// The record of one real run in a folder. No name is kept but a source's
/// spelling in another case: every name follows from the answers.
struct RunRecord {
  std::string folder;    // the folder's full path
  std::string identity;  // what tells the folder apart (folder_identity.h); empty: unknown
  std::optional<std::int64_t> began;  // when the run began, in seconds since the epoch
  std::vector<PassRecord> passes;
  std::optional<RunEnd> end;  // none when the run was killed before it could say
  std::int64_t reached = 0;   // with `end`: the highest number the run got to
  bool undo_begun = false;    // an undo began to take the run back

  /// Whether the run said it finished.
  bool finished() const { return end && *end == RunEnd::finished; }
};

// A record's text is written a piece at a time, each piece one write: its
// start, then each pass's lines as the pass begins, then a line for each
// rename that failed or was not foreseen, then its end; an undo adds its
// mark. A tail cut short by a kill is left out when read (parse_record()).

/// The first lines: the folder's path and identity (empty: unknown) and,
/// where given, when the run began (older records had no such line).
std::string record_start(std::string_view folder, std::string_view identity,
                         std::optional<std::int64_t> began = std::nullopt);

/// A pass's lines as it begins: its plan, taken targets, those counted as
/// done, spellings, sources and their ids. Write them in one write: a pass
/// cut short before its taken line reads as one that never began.
std::string pass_lines(const PassRecord& pass);

/// pass_lines() added to `text`; without `with_ids`, the ids line is left
/// for the caller to write after them with each_ids_piece() (an ids line cut
/// short reads as none, so only the lines before it need one write).
void append_pass_lines(const PassRecord& pass, std::string& text, bool with_ids = true);

/// Gives the ids line of `sources` and their `ids` to `piece` about `room`
/// bytes at a time; the line is never composed whole.
void each_ids_piece(const NumberSet& sources, const IdRuns& ids, std::size_t room,
                    const std::function<void(std::string_view)>& piece);

/// The line of a rename that failed.
std::string failed_line(std::int64_t number);

/// The line of a rename that the pass's listing did not foresee (see
/// PassRecord::made).
std::string made_line(std::int64_t number);

/// The last line: how the run ended, and the highest number it reached.
std::string end_line(RunEnd end, std::int64_t reached);

/// The line an undo adds, on disk before its first rename back.
std::string undo_mark();

/// The whole text of `record`, as its run wrote it.
std::string record_text(const RunRecord& record);

/// What parse_record() read.
struct ParsedRecord {
  std::optional<RunRecord> record;  // none where the text is not a record
  std::string problem;  // without a record: what is wrong, no line end ("line 3: ...")
  std::size_t length = 0;  // with a record: the bytes of `text` that are its
};

/// The record in `text`, older versions' too (no identity, no start time).
/// A tail not written whole (a line cut short, NULs where the data never
/// reached the disk) is left out, and so is a last pass without its taken
/// line. A record cut before it names its folder, or empty, has no folder
/// and no passes: its run renamed nothing.
ParsedRecord parse_record(std::string_view text);

/// The name of the record file of `folder`, made of a hash of its full path,
/// such as "3f2a9c0d1b7e6a55.record": how records were named before they
/// were named by the folder's identity, and still are where that is unknown.
std::string record_file_name(std::string_view folder);

/// The name of the record file of the folder whose identity is `identity`
/// (folder_identity.h), made of a hash of it, so that a folder moved or
/// reached by another path keeps its records, and another folder made at its
/// path has its own.
std::string identity_record_file_name(std::string_view identity);

#endif  // RENUMBER_RECORD_RUN_RECORD_H_
