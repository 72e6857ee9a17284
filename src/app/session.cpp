#include "app/session.h"

#include <cstdio>
#include <ctime>

#include "console/interruption_line.h"
#include "console/prompt_line.h"
#include "console/window_closing.h"
#include "platform/current_folder_path.h"
#include "platform/error_stream.h"
#include "platform/folder_identity.h"
#include "platform/folder_lock.h"
#include "platform/interruption.h"
#include "record/run_history.h"
#include "record/run_record.h"

namespace {

std::string current_path(std::string& problem) {
  std::string path;
  if (!current_folder_path(path, problem)) path.clear();
  return path;
}

// A run ended by a signal says how far it got and lets go of its lock file,
// which its exit would have removed.
void last_words() {
  write_interruption_line();
  drop_folder_lock_file();
}

// The folder's records: named by its identity, else by its path, as all
// were before, those before the first named by its identity read on; none
// where its path is unknown.
RecordFile records_of(const std::string& path, const std::string& identity) {
  if (path.empty()) return RecordFile("");
  if (identity.empty()) return RecordFile(record_file_name(path));
  return RecordFile(identity_record_file_name(identity), record_file_name(path));
}

}  // namespace

Session::Streams::Streams()
    : checked(stdout, stderr),
      out(&checked),
      answers(stdin),
      in(&answers),
      // The system's reasons come in the system's language.
      messages(*standard_error().rdbuf()),
      err(&messages) {
  watch_prompt_line();
  in.exceptions(std::ios::badbit);
  err.setf(std::ios::unitbuf);
}

Session::Session(const RunConfig& config)
    : config_(config),
      began_(static_cast<std::int64_t>(std::time(nullptr))),
      dialogue_streams_{streams_.in, streams_.out, streams_.err},
      path_(current_path(path_problem_)),
      identity_(current_folder_identity(identity_problem_)),
      store_(records_of(path_, identity_)),
      tally_(streams_.err),
      real_(streams_.out, tally_),
      dry_(streams_.out, tally_) {}

void Session::reread_latest() {
  latest_read_ = true;
  if (!path_.empty()) latest_ = read_latest_record(store_, path_, identity_, identity_problem_);
}

std::string Session::other_records_hint() {
  const std::optional<std::string> file = other_folders_record(store_, path_, identity_);
  if (!file) return "";
  return "; records of a run in another folder at this path are kept in '" + *file + "'";
}

CommandRunner& Session::runner() {
  return config_.dry_run ? static_cast<CommandRunner&>(dry_) : static_cast<CommandRunner&>(real_);
}

void Session::catch_interruptions() {
  if (!config_.dry_run) ::catch_interruptions(last_words);
}

void Session::end_interrupted() {
  tally_.report_interruption();
  // A window opened for the run keeps the line on the screen until Enter.
  wait_before_closing();
  drop_folder_lock_file();
  end_by_interruption();
}
