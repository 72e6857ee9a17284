/*
 * Gathers the recorded runs into a vector before the first line is printed, so that records which
 * cannot be read give a complaint and no partial list.
 */
#include "app/history.h"

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "app/exit_status.h"
#include "record/run_history.h"

namespace {

// In the user's local time, as "2026-12-21 07:30:00"; "-" where unknown.
std::string shown_time(const std::optional<std::int64_t>& seconds) {
  if (!seconds) return "-";
  const std::time_t time = static_cast<std::time_t>(*seconds);
  const std::tm* local = std::localtime(&time);
  char text[32];
  // strftime gives 0 when the text does not fit and leaves the buffer unspecified, so it must not
  // be shown then; a four-digit year takes 19 characters and the NUL.
  if (local == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local) == 0)
    return "-";
  return text;
}

}  // namespace

int show_history(Session& session) {
  std::ostream& err = session.err();
  if (session.folder_path().empty()) {
    err << "renumber: cannot tell the current folder's full path: " << session.path_problem()
        << '\n';
    return kStatusFailed;
  }
  std::vector<RecordedRun> runs;
  std::string problem;
  if (!read_history(session.store(), session.folder(), session.folder_path(),
                    session.identity(), session.identity_problem(), runs, problem)) {
    err << "renumber: " << problem << '\n';
    return kStatusFailed;
  }
  if (runs.empty()) {
    err << "renumber: no runs recorded in this folder" << session.other_records_hint() << '\n';
    return session.output_failed() ? kStatusFailed : 0;
  }
  std::ostream& out = session.out();
  for (const RecordedRun& run : runs) out << history_line(run, shown_time(run.time)) << '\n';
  // Flushed before the check below, so that a write error still waiting in the buffer reaches the
  // exit status.
  out.flush();
  return session.output_failed() ? kStatusFailed : 0;
}
