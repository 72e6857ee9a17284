#ifndef RENUMBER_RECORD_SPELLINGS_H_
#define RENUMBER_RECORD_SPELLINGS_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "renaming/command_line.h"
#include "renaming/folder.h"
#include "renaming/pass_plan.h"

/// The names of a pass's sources that the folder spells in another case than
/// the answers compose them ("02.TXT" for 02.txt), by the number of their
/// rename. Kept only where the folder finds names whatever their case: there
/// the run renames such a file by the composed name, and the undo gives it
/// its own spelling back. A listing that --auto kept never holds one: --auto
/// refuses a folder with such a name.
using Spellings = std::map<std::int64_t, std::string>;

/// Notes `name`, as listed in the folder, where it is a source of `plan` in
/// another case.
void note_spelling(const PassPlan& plan, std::string_view name, Spellings& spellings);

/// Keeps the spellings noted only where `folder` finds a name whatever its
/// case, as one look-up of another spelling tells, and only those of a
/// number listed under one spelling.
void keep_where_case_blind(Folder& folder, Spellings& spellings);

/// Whether `name` may be the spelling of the source of `plan`'s rename
/// `number`: its letters in another case.
bool fits_spelling(const PassPlan& plan, std::int64_t number, std::string_view name);

/// The undo's rename `line` of `number`, giving back the spelling kept for
/// `number` in place of the composed name, where one is kept.
command_line respelled(const command_line& line, const Spellings& spellings, std::int64_t number);

#endif  // RENUMBER_RECORD_SPELLINGS_H_
