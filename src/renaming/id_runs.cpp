/*
 * Packs ids by number into runs whose id moves by a fixed step. append() and merge() both go
 * through put(), which joins a new run to the last where the step allows, so numbers have to come
 * in ascending order. A joined run may span numbers never given, so an id from at() does not tell
 * that its number is held.
 */
#include "renaming/id_runs.h"

#include <algorithm>

void IdRuns::put(const Run& run) {
  if (!runs_.empty()) {
    Run& last = runs_.back();
    const auto apart = static_cast<std::uint64_t>(run.first - last.first);
    if (last.first == last.last) {
      // One number so far: the step is the one that reaches run.id, where
      // a whole one does.
      const auto rise = static_cast<std::int64_t>(run.id - last.id);
      const auto gap = static_cast<std::int64_t>(apart);
      // The gap must not be 0, so run.first has to lie past last.first. Numbers 1 and 3 with ids
      // 100 and 98 give gap 2, rise -2 and step -1.
      if (rise % gap == 0) {
        const auto step = static_cast<std::uint64_t>(rise / gap);
        if (run.first == run.last || run.step == step) {
          last.step = step;
          last.last = run.last;
          return;
        }
      }
    } else if (last.id_at(run.first) == run.id && (run.first == run.last || run.step == last.step)) {
      last.last = run.last;
      return;
    }
  }
  runs_.push_back(run);
}

void IdRuns::append(std::int64_t number, FileId id) { put(Run{number, number, id, 0}); }

void IdRuns::merge(const std::vector<Entry>& ascending) {
  if (ascending.empty()) return;
  std::vector<Run> old;
  old.swap(runs_);
  runs_.reserve(old.size() + 1);
  auto entry = ascending.begin();
  const auto point = [](const Entry& e) { return Run{e.first, e.first, e.second, 0}; };
  for (const Run& run : old) {
    for (; entry != ascending.end() && entry->first < run.first; ++entry) put(point(*entry));
    // The entries within the run: where one does not follow its step, the
    // run is cut there.
    Run rest = run;
    bool left = true;
    for (; entry != ascending.end() && entry->first <= run.last; ++entry) {
      if (rest.id_at(entry->first) == entry->second) continue;
      // A run of 1 to 5 with ids 10 to 14, given number 3 with id 99, becomes 1 to 2, then 3, then
      // 4 to 5 starting at id 13.
      if (entry->first > rest.first) put(Run{rest.first, entry->first - 1, rest.id, rest.step});
      put(point(*entry));
      if (entry->first == rest.last) {
        left = false;
        // The break skips the loop's own increment, and without this the entry would be put a
        // second time.
        ++entry;
        break;
      }
      rest = Run{entry->first + 1, rest.last, rest.id_at(entry->first + 1), rest.step};
    }
    if (left) put(rest);
  }
  for (; entry != ascending.end(); ++entry) put(point(*entry));
  runs_.shrink_to_fit();
}

FileId IdRuns::at(std::int64_t number) const {
  const auto run = std::lower_bound(runs_.begin(), runs_.end(), number,
                                    [](const Run& r, std::int64_t n) { return r.last < n; });
  if (run == runs_.end()) return runs_.empty() ? 0 : runs_.back().id_at(number);
  return run->id_at(number);
}

bool IdRuns::operator==(const IdRuns& other) const {
  return std::equal(runs_.begin(), runs_.end(), other.runs_.begin(), other.runs_.end(),
                    [](const Run& a, const Run& b) {
                      // A piece cut down to one number keeps its old step while append() starts
                      // with 0, so a lone number's step is not compared.
                      return a.first == b.first && a.last == b.last && a.id == b.id &&
                             (a.first == a.last || a.step == b.step);
                    });
}
