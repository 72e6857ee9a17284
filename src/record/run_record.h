#ifndef RENUMBER_RECORD_RUN_RECORD_H_
#define RENUMBER_RECORD_RUN_RECORD_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "renaming/number_set.h"
#include "renaming/pass_plan.h"
#include "record/spellings.h"

/// How a recorded run ended, when it had the time to say so.
enum class RunEnd { finished, interrupted, input_ended };

/// A pass as its record holds it: the answers, the targets that were taken
/// when it began, those of them that an unfinished run with the same answers
/// had made (done: this run counted them as done and did not make them), the
/// taken ones that the run renamed to all the same (made: the listing was
/// stale), the renames that failed, and the sources that the folder spelt in
/// another case.
struct PassRecord {
  PassPlan plan;
  NumberSet taken;
  NumberSet done;
  NumberSet made;
  NumberSet failed;
  Spellings spelled;

  /// Whether the rename numbered `number` was the run's own to make: not
  /// taken before it (or made all the same), and not failed.
  bool own(std::int64_t number) const {
    return (!taken.contains(number) || made.contains(number)) && !failed.contains(number);
  }
};

/// The record of one real run in a folder. No name is kept but a source's
/// spelling in another case: every name follows from the answers.
struct RunRecord {
  std::string folder;    // the folder's full path
  std::string identity;  // what tells the folder apart (folder_identity.h); empty: unknown
  std::vector<PassRecord> passes;
  std::optional<RunEnd> end;  // none when the run was killed before it could say
  std::int64_t reached = 0;   // with `end`: the highest number the run got to
  bool undo_begun = false;    // an undo began to take the run back


  bool finished() const { return end && *end == RunEnd::finished; }
};

/// The record's text, written a piece at a time, each piece one write:
/// the first lines, with the folder's path and identity (empty: unknown),
std::string record_start(std::string_view folder, std::string_view identity);
/// a pass as it begins, with the targets already taken, those of them
/// counted as done, and its sources spelt in another case ("spelled 2
/// 02.TXT"); its last line is the taken one, so that a pass cut short before
/// it reads as one that never began,
std::string pass_lines(const PassPlan& plan, const NumberSet& taken, const NumberSet& done,
                       const Spellings& spelled = {});
/// a rename that failed,
std::string failed_line(std::int64_t number);
/// a rename made to a target that the pass had found taken,
std::string made_line(std::int64_t number);
/// and how the run ended;
std::string end_line(RunEnd end, std::int64_t reached);
/// the mark that an undo adds, on disk before its first rename back.
std::string undo_mark();
/// The whole text of `record`, as its run wrote it.
std::string record_text(const RunRecord& record);

/// The record in `text`, or what is wrong with it (without a line end), such
/// as "line 3: a count is out of range". Records of the previous version,
/// which name no identity, are read too. A tail that was not written whole
/// (a line cut short, NULs where the data never reached the disk) is left
/// out, and so is a pass at the end without its taken line: it never began.
/// A record cut before it names its folder, or empty, has no folder and no
/// passes: its run renamed nothing.
struct ParsedRecord {
  std::optional<RunRecord> record;
  std::string problem;
  std::size_t length = 0;  // with a record: the bytes of `text` that are its
};
ParsedRecord parse_record(std::string_view text);

/// The name of the record file of `folder`, made of a hash of its full path,
/// such as "3f2a9c0d1b7e6a55.record".
std::string record_file_name(std::string_view folder);

#endif  // RENUMBER_RECORD_RUN_RECORD_H_
