/*
 * Sorts a folder's names into runs of numbers with their ids, then answers questions about them by
 * set or by pass. Names go through add() into a batch for each kind, finish() merges the batches,
 * and settle_case() then decides whether names in another case count as present. The look-ups read
 * merged runs only, so they hold good after finish(). Sets share one key space: a place is the
 * subtask number times 2^31 plus the file number, with 0 as the flat set.
 */
#include "renaming/folder_view.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// Gathered a few thousand at a time: a listing in no order (a hash's, on
// ext4) costs a sort of these and a walk over the runs, not a shift of the
// runs per name.
constexpr std::size_t kPendingAtMost = 4096;

// The name breaks ties, so "001.txt" and "1.txt", both at place 1, come out in the same order
// however the folder lists them.
bool by_place(const Misfit& a, const Misfit& b) {
  return std::tie(a.place.subtask_no, a.place.file_no, a.name) <
         std::tie(b.place.subtask_no, b.place.file_no, b.name);
}

std::int64_t set_of(const DataName& name) { return name.flat ? 0 : name.subtask_no; }

}  // namespace

// Defined here because folder.h only declares FolderView. A failed listing leaves `room` empty.
const FolderView* Folder::view(FolderView& room, std::string& reason) {
  return room.list(*this, reason) ? &room : nullptr;
}

void FolderView::Gathered::add(std::int64_t number, FileId id) {
  // Ascending, as some systems list: straight onto the runs.
  if (pending.empty() && (numbers.empty() || number > numbers.largest())) {
    // After 1, 2 and 5 have come this way, 3 has to wait in `pending`, and so does a later 6 until
    // the next flush. A repeat of the largest number is not above it, so it waits too and flush()
    // drops it.
    numbers.add(number);
    ids.append(number, id);
    return;
  }
  pending.emplace_back(number, id);
  if (pending.size() >= kPendingAtMost) flush();
}

void FolderView::Gathered::flush() {
  if (pending.empty()) return;
  // unique() drops only neighbours, and the merges below take ascending numbers, so the sort has
  // to come first.
  std::sort(pending.begin(), pending.end());
  // A number listed twice is one of two entries of one name: the first stands.
  pending.erase(std::unique(pending.begin(), pending.end(),
                            [](const IdRuns::Entry& a, const IdRuns::Entry& b) {
                              return a.first == b.first;
                            }),
                pending.end());
  // A number merged by an earlier flush keeps its id. Left in, the repeat would make
  // IdRuns::merge() cut the run and put the new id in place of the old.
  pending.erase(std::remove_if(pending.begin(), pending.end(),
                               [this](const IdRuns::Entry& e) { return numbers.contains(e.first); }),
                pending.end());
  std::vector<std::int64_t> added;
  added.reserve(pending.size());
  for (const IdRuns::Entry& entry : pending) added.push_back(entry.first);
  numbers.merge(added);
  ids.merge(pending);
  pending.clear();
}

void FolderView::Gathered::clear() {
  numbers = NumberSet();
  ids.clear();
  pending.clear();
}

bool FolderView::list(Folder& folder, std::string& reason,
                      const std::function<void(std::string_view)>& each) {
  clear();
  const bool listed = folder.list(
      [&](std::string_view name, FileId id) {
        add(name, id);
        if (each) each(name);
      },
      reason);
  finish();
  if (!listed) {
    // The names listed before the failure are dropped, so that a part of the folder is not taken
    // for the whole.
    clear();
    return false;
  }
  // Has to follow finish(): has() does not look at pending numbers, so a file's own name still
  // waiting there would seem unlisted.
  settle_case(folder);
  return true;
}

void FolderView::clear() {
  for (Gathered* kind : {&in_, &out_, &flat_, &subtasks_}) kind->clear();
  others_.clear();
  in_case_ = NumberSet();
}

void FolderView::add(std::string_view name, FileId id) {
  if (may_be_target(name)) {
    if (const auto number = parse_target_name(name, TargetKind::in)) return in_.add(*number, id);
    if (const auto number = parse_target_name(name, TargetKind::out)) out_.add(*number, id);
    return;
  }
  // Read without regard to case on every system, so that "02.TXT" is recognised here and sorted
  // out below.
  const auto data = parse_data_name(name, true);
  // A file number of 2^31 or more would run over into the next subtask's places. Below that limit
  // the largest place stays under 2^62, well within 64 bits.
  if (!data || data->file_no == 0 || (!data->flat && data->subtask_no == 0) ||
      data->file_no >= DataName::kPastRange || data->subtask_no >= DataName::kPastRange)
    return;
  // Written as the tool writes it, the name is its own unless its case
  // differs: a run's names are lower case.
  const bool lower =
      std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (data->own_width && lower) {
    if (data->flat) return flat_.add(data->file_no, id);
    return subtasks_.add(data_place(data->subtask_no, data->file_no), id);
  }
  if (!keep_others_) return;
  // "1.TXT" differs in both width and case and is filed under width, so settle_case() and
  // each_spelling() pass it over.
  const Misfit::Why why = data->own_width ? Misfit::Why::letter_case : Misfit::Why::width;
  others_.push_back(Misfit{std::string(name), why, own_name(*data), *data});
}

void FolderView::finish() {
  // The room for the names gathered goes too: the view is kept for the run.
  for (Gathered* kind : {&in_, &out_, &flat_, &subtasks_}) {
    kind->flush();
    // Swapping with an empty vector gives the memory back, which clear() alone would not do.
    std::vector<IdRuns::Entry>().swap(kind->pending);
  }
  std::sort(others_.begin(), others_.end(), by_place);
}

void FolderView::settle_case(Folder& folder) {
  // A name in another case whose own is not listed: where a look-up of its
  // own name finds it, the system finds names whatever their case.
  const Misfit* unlisted = nullptr;
  // in_case_ is still empty here, so has() goes by the listed own names alone.
  for (const Misfit& name : others_)
    if (name.why == Misfit::Why::letter_case && !has(set_of(name.place), name.place.file_no)) {
      unlisted = &name;
      break;
    }
  // With "02.TXT" listed and "02.txt" not, finding "02.txt" shows that case is ignored. One
  // look-up decides for the whole folder; otherwise in_case_ stays empty.
  if (unlisted == nullptr || !folder.has(unlisted->other.c_str())) return;
  std::vector<std::int64_t> places;
  for (const Misfit& name : others_)
    if (name.why == Misfit::Why::letter_case && !has(set_of(name.place), name.place.file_no))
      places.push_back(data_place(set_of(name.place), name.place.file_no));
  std::sort(places.begin(), places.end());
  in_case_.merge(places);
}

bool FolderView::has(std::int64_t set, std::int64_t file_no) const {
  const std::int64_t at = data_place(set, file_no);
  return files_of(set).numbers.contains(at) || in_case_.contains(at);
}

std::optional<std::int64_t> FolderView::next_there(std::int64_t set, std::int64_t file_no) const {
  const std::int64_t from = data_place(set, file_no);
  std::optional<std::int64_t> next = files_of(set).numbers.next_from(from);
  if (const auto in_case = in_case_.next_from(from); in_case && (!next || *in_case < *next))
    next = in_case;
  // All subtasks lie in one series, so the next place may belong to a later set. With subtask 1
  // ending at file 3, asking from 4 may reach subtask2_01, which is refused here.
  if (!next || *next >= data_place(set + 1, 0)) return std::nullopt;
  return *next - data_place(set, 0);
}

std::int64_t FolderView::count_to(std::int64_t set, std::int64_t last) const {
  if (last < 1) return 0;
  const std::int64_t first = data_place(set, 1);
  const std::int64_t end = data_place(set, last);
  // Nothing is counted twice: in_case_ takes only places whose own name was not listed.
  return files_of(set).numbers.count_in(first, end) + in_case_.count_in(first, end);
}

std::vector<Misfit> FolderView::look_alikes(std::int64_t set, std::int64_t last) const {
  std::vector<Misfit> found;
  for (const Misfit& name : others_) {
    // Once settle_case() has let names in another case stand for their files, has() is true at
    // their places, so only names in another width are left to report.
    if (set_of(name.place) != set || name.place.file_no > last || has(set, name.place.file_no))
      continue;
    found.push_back(name);
  }
  return found;
}

NumberSet FolderView::targets(const PassPlan& plan) const {
  NumberSet found;
  if (plan.planned() == 0) return found;
  targets_of(plan).numbers.each_run_within(
      plan.first_no(), plan.end_no() - 1,
      [&found](std::int64_t first, std::int64_t last) { found.append_run(first, last); });
  return found;
}

// `number` has to be one of targets(plan): for one that is not there, ids.at() may still work out
// an id from a neighbouring run.
FileId FolderView::target_id(const PassPlan& plan, std::int64_t number) const {
  return targets_of(plan).ids.at(number);
}

void FolderView::each_source_run(
    const PassPlan& plan,
    const std::function<void(std::int64_t, std::int64_t, std::int64_t)>& visit) const {
  const std::vector<std::int32_t>& counts = plan.counts();
  // With first number 1 and counts {3, 2}, subtask 1 takes numbers 1 to 3 and subtask 2 starts at
  // 4, so subtask2_02 is number 4 + 2 - 1 = 5.
  std::int64_t start = plan.first_no();  // the number of the set's file 1
  for (std::size_t index = 0; index < counts.size(); ++index) {
    const std::int64_t count = counts[index];
    if (count < 1) continue;
    const bool flat = plan.kind() == PassPlan::Kind::flat;
    const std::int64_t base = data_place(flat ? 0 : static_cast<std::int64_t>(index) + 1, 0);
    (flat ? flat_ : subtasks_)
        .numbers.each_run_within(base + 1, base + count, [&](std::int64_t first, std::int64_t last) {
          visit(first, start + (first - base) - 1, last - first + 1);
        });
    // Moves on by the planned count, not by the files found: a missing subtask1_02 leaves number 2
    // out and shifts no later number.
    start += count;
    if (flat) break;
  }
}

// append_run() gets its runs in ascending order, since the sets are walked in order and each
// starts where the last one's numbers end.
NumberSet FolderView::sources(const PassPlan& plan) const {
  NumberSet found;
  each_source_run(plan, [&found](std::int64_t, std::int64_t number, std::int64_t length) {
    found.append_run(number, number + length - 1);
  });
  return found;
}

void FolderView::each_source(const PassPlan& plan,
                             const std::function<void(std::int64_t, FileId)>& visit) const {
  // Has to be the same group that each_source_run() walks, as the keys it hands over are looked up
  // in this one's ids.
  const Gathered& kind = plan.kind() == PassPlan::Kind::flat ? flat_ : subtasks_;
  each_source_run(plan, [&](std::int64_t key, std::int64_t number, std::int64_t length) {
    for (std::int64_t i = 0; i < length; ++i) visit(number + i, kind.ids.at(key + i));
  });
}

void FolderView::each_spelling(const std::function<void(std::string_view)>& visit) const {
  for (const Misfit& name : others_)
    if (name.why == Misfit::Why::letter_case) visit(name.name);
}

void FolderView::each(const EntryVisit& visit) const {
  // One buffer serves every name, so the view given to `visit` holds only until that call returns.
  char name[kNameRoom];
  for (const TargetKind target : {TargetKind::in, TargetKind::out}) {
    const Gathered& kind = target == TargetKind::in ? in_ : out_;
    kind.numbers.each([&](std::int64_t n) {
      visit(std::string_view(name, write_target_name(name, n, target)), kind.ids.at(n));
    });
  }
  // Listed as the tool writes them, with kFileWidth; the kind is no part of a source's name.
  const SetNaming flat = SetNaming::flat(kFileWidth, TargetKind::in);
  flat_.numbers.each([&](std::int64_t n) {
    visit(std::string_view(name, write_source_name(name, flat, n)), flat_.ids.at(n));
  });
  subtasks_.numbers.each([&](std::int64_t key) {
    // Takes the place apart again: 4294967297 is 2 * 2147483648 + 1, which gives subtask 2, file
    // 1.
    const std::int64_t subtask_no = key / DataName::kPastRange;
    const std::int64_t file_no = key % DataName::kPastRange;
    const SetNaming subtask = SetNaming::subtask(subtask_no, kFileWidth, TargetKind::in);
    visit(std::string_view(name, write_source_name(name, subtask, file_no)),
          subtasks_.ids.at(key));
  });
}
