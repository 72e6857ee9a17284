#include "renaming/folder_view.h"

#include <algorithm>

namespace {

// Gathered a few thousand at a time: a listing in no order (a hash's, on
// ext4) costs a sort of these and a walk over the runs, not a shift of the
// runs per name.
constexpr std::size_t kPendingAtMost = 4096;

bool has_upper(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

bool Folder::list_into(FolderView& view, std::string& reason) { return view.list(*this, reason); }

void FolderView::Gathered::add(std::int64_t number, FileId id) {
  // Ascending, as some systems list: straight onto the runs.
  if (pending.empty() && (numbers.empty() || number > numbers.largest())) {
    numbers.add(number);
    ids.append(number, id);
    return;
  }
  pending.emplace_back(number, id);
  if (pending.size() >= kPendingAtMost) flush();
}

void FolderView::Gathered::flush() {
  if (pending.empty()) return;
  std::sort(pending.begin(), pending.end());
  // A number listed twice is one of two entries of one name: the first stands.
  pending.erase(std::unique(pending.begin(), pending.end(),
                            [](const IdRuns::Entry& a, const IdRuns::Entry& b) {
                              return a.first == b.first;
                            }),
                pending.end());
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

bool FolderView::list(Folder& folder, std::string& reason) {
  clear();
  const bool listed = folder.list([this](std::string_view name, FileId id) { add(name, id); },
                                  reason);
  finish();
  if (!listed) clear();
  return listed;
}

void FolderView::clear() {
  for (Gathered* kind : {&in_, &out_, &flat_, &subtasks_}) kind->clear();
  spellings_.clear();
}

void FolderView::add(std::string_view name, FileId id) {
  if (may_be_target(name)) {
    if (const auto number = parse_target_name(name, 0)) return in_.add(*number, id);
    if (const auto number = parse_target_name(name, 1)) out_.add(*number, id);
    return;
  }
  const auto place = parse_data_name(name, false);
  if (!place) {
    if (keep_spellings_ && has_upper(name) && parse_data_name(name, true))
      spellings_.emplace_back(name);
    return;
  }
  if (!place->own_width || place->file_no < 1 || place->file_no >= DataName::kPastRange) return;
  if (place->flat) return flat_.add(place->file_no, id);
  if (place->subtask_no < 1 || place->subtask_no >= DataName::kPastRange) return;
  subtasks_.add(subtask_key(place->subtask_no, place->file_no), id);
}

void FolderView::finish() {
  for (Gathered* kind : {&in_, &out_, &flat_, &subtasks_}) kind->flush();
}

NumberSet FolderView::targets(const PassPlan& plan) const {
  NumberSet found;
  if (plan.planned() == 0) return found;
  targets_of(plan).numbers.each_run_within(
      plan.first_no(), plan.end_no() - 1,
      [&found](std::int64_t first, std::int64_t last) { found.append_run(first, last); });
  return found;
}

FileId FolderView::target_id(const PassPlan& plan, std::int64_t number) const {
  return targets_of(plan).ids.at(number);
}

void FolderView::each_source_run(
    const PassPlan& plan,
    const std::function<void(std::int64_t, std::int64_t, std::int64_t)>& visit) const {
  const std::vector<std::int32_t>& counts = plan.counts();
  std::int64_t start = plan.first_no();  // the number of the set's file 1
  for (std::size_t index = 0; index < counts.size(); ++index) {
    const std::int64_t count = counts[index];
    if (count < 1) continue;
    const bool flat = plan.kind() == PassPlan::Kind::flat;
    const std::int64_t base = flat ? 0 : subtask_key(static_cast<std::int64_t>(index) + 1, 0);
    (flat ? flat_ : subtasks_)
        .numbers.each_run_within(base + 1, base + count, [&](std::int64_t first, std::int64_t last) {
          visit(first, start + (first - base) - 1, last - first + 1);
        });
    start += count;
    if (flat) break;
  }
}

NumberSet FolderView::sources(const PassPlan& plan) const {
  NumberSet found;
  each_source_run(plan, [&found](std::int64_t, std::int64_t number, std::int64_t length) {
    found.append_run(number, number + length - 1);
  });
  return found;
}

void FolderView::each_source(const PassPlan& plan,
                             const std::function<void(std::int64_t, FileId)>& visit) const {
  const Gathered& kind = plan.kind() == PassPlan::Kind::flat ? flat_ : subtasks_;
  each_source_run(plan, [&](std::int64_t key, std::int64_t number, std::int64_t length) {
    for (std::int64_t i = 0; i < length; ++i) visit(number + i, kind.ids.at(key + i));
  });
}

void FolderView::each_spelling(const std::function<void(std::string_view)>& visit) const {
  for (const std::string& name : spellings_) visit(name);
}

void FolderView::each(const EntryVisit& visit) const {
  char name[kNameRoom];
  for (const std::int32_t mode : {0, 1}) {
    const Gathered& kind = mode == 0 ? in_ : out_;
    kind.numbers.each([&](std::int64_t n) {
      visit(std::string_view(name, write_target_name(name, n, mode)), kind.ids.at(n));
    });
  }
  flat_.numbers.each([&](std::int64_t n) {
    visit(std::string_view(name, write_flat_name(name, n)), flat_.ids.at(n));
  });
  subtasks_.numbers.each([&](std::int64_t key) {
    const std::int64_t subtask_no = key / DataName::kPastRange;
    const std::int64_t file_no = key % DataName::kPastRange;
    visit(std::string_view(name, write_subtask_name(name, subtask_no, file_no)),
          subtasks_.ids.at(key));
  });
  for (const std::string& spelling : spellings_) visit(spelling, 0);
}
