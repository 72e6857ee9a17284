#ifndef RENUMBER_APP_SESSION_H_
#define RENUMBER_APP_SESSION_H_

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "console/answer_input.h"
#include "console/checked_output.h"
#include "console/message_output.h"
#include "questions/dialogue_streams.h"
#include "record/record_file.h"
#include "record/latest_record.h"
#include "renaming/command_runner.h"
#include "app/real_runner.h"
#include "app/dry_runner.h"
#include "app/real_folder.h"
#include "renaming/rename_tally.h"
#include "renaming/run_config.h"

/// What a run and an undo of the current folder share, set up once per
/// process, after the folder is held: the standard streams, the folder's path
/// and identity, its record store and latest record, the tally and the
/// runner, real or dry.
class Session {
 public:
  /// `config` outlives the session.
  explicit Session(const RunConfig& config);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// The process's one configuration, made from its options.
  const RunConfig& config() const { return config_; }
  /// When the session began, in seconds since the epoch.
  std::int64_t began() const { return began_; }

  /// Answers from standard input (a read error throws UnreadableInput),
  /// prompts and echoed lines to the checked standard output, messages to
  /// standard error, a prompt's open line ended first.
  const DialogueStreams& dialogue_streams() const { return dialogue_streams_; }
  /// The stream buffer of dialogue_streams().in.
  AnswerInput& answer_input() { return streams_.answers; }
  std::ostream& err() { return streams_.err; }
  /// The checked standard output, for what is not part of the dialogue.
  std::ostream& out() { return streams_.out; }

  /// The current folder's full path; empty when it cannot be told, and then
  /// path_problem() says why and no record was read.
  const std::string& folder_path() const { return path_; }
  const std::string& path_problem() const { return path_problem_; }
  const std::string& identity() const { return identity_; }
  const std::string& identity_problem() const { return identity_problem_; }
  Folder& folder() { return folder_; }
  RecordStore& store() { return store_; }
  /// The folder's latest record, read at the first call (--history reads
  /// every record on its own and needs none).
  const LatestRecord& latest() {
    if (!latest_read_) reread_latest();
    return latest_;
  }
  /// Reads the latest record again, after store().drop().
  void reread_latest();
  /// Where this folder has no records: "; records of a run in another
  /// folder at this path are kept in 'FILE'", to end the line that says so,
  /// where the state folder holds such records (other_folders_record());
  /// else empty.
  std::string other_records_hint();

  RenameTally& tally() { return tally_; }
  /// Renames and echoes, or in a dry run echoes only; both to tally().
  CommandRunner& runner();

  /// In a real run, from now on an interruption ends the process with the
  /// line that real_runner.h prepares (see catch_interruptions()).
  void catch_interruptions();
  /// Says what the interrupted run or undo renamed, waits where the window
  /// would close (window_closing.h), and ends by the interruption's signal.
  [[noreturn]] void end_interrupted();

  /// Whether standard output could not be written (said once on stderr).
  bool output_failed() const { return streams_.checked.failed(); }

 private:
  // Built first, so that the prompt's line is watched before any read.
  struct Streams {
    Streams();
    CheckedOutput checked;
    std::ostream out;
    AnswerInput answers;
    std::istream in;
    MessageOutput messages;
    std::ostream err;
  };

  const RunConfig& config_;
  std::int64_t began_;
  Streams streams_;
  DialogueStreams dialogue_streams_;
  std::string path_problem_;
  std::string path_;
  std::string identity_problem_;
  std::string identity_;
  RecordFile store_;
  RealFolder folder_;
  LatestRecord latest_;
  bool latest_read_ = false;
  RenameTally tally_;
  RealRunner real_;
  DryRunner dry_;
};

#endif  // RENUMBER_APP_SESSION_H_
