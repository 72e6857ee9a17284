#ifndef RENUMBER_RENAMING_RUN_RECORD_H_
#define RENUMBER_RENAMING_RUN_RECORD_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "renaming/number_set.h"
#include "renaming/pass_plan.h"
#include "renaming/spellings.h"

/// How a recorded run ended, when it had the time to say so.
enum class RunEnd { finished, interrupted, input_ended };

/// A pass as its record holds it: the answers, the targets that were taken
/// when it began (and not by the run that it finishes), and the renames that
/// failed; and the sources that the folder spelt in another case.
struct PassRecord {
  PassPlan plan;
  NumberSet taken;
  NumberSet failed;
  Spellings spelled;
};

/// The record of a folder's last real run. No name is kept but a source's
/// spelling in another case: every name follows from the answers.
struct RunRecord {
  std::string folder;  // the folder's full path
  std::vector<PassRecord> passes;
  std::optional<RunEnd> end;  // none when the run was killed before it could say
  std::int64_t reached = 0;   // with `end`: the highest number the run got to

  bool finished() const { return end && *end == RunEnd::finished; }
};

/// The record's text, written a piece at a time, each piece one write:
/// the first lines, with the folder's path,
std::string record_start(std::string_view folder);
/// a pass as it begins, with the targets already taken,
std::string pass_lines(const PassPlan& plan, const NumberSet& taken);
/// the sources of that pass spelt in another case ("spelled 2 02.TXT"),
std::string spelled_lines(const Spellings& spellings);
/// a rename that failed,
std::string failed_line(std::int64_t number);
/// and how the run ended.
std::string end_line(RunEnd end, std::int64_t reached);
/// The whole text of `record`, as its run wrote it.
std::string record_text(const RunRecord& record);

/// The record in `text`, or what is wrong with it (without a line end), such
/// as "line 3: a count is out of range".
struct ParsedRecord {
  std::optional<RunRecord> record;
  std::string problem;
};
ParsedRecord parse_record(std::string_view text);

/// The name of the record file of `folder`, made of a hash of its full path,
/// such as "3f2a9c0d1b7e6a55.record".
std::string record_file_name(std::string_view folder);

#endif  // RENUMBER_RENAMING_RUN_RECORD_H_
