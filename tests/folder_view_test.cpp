// One listing held as runs: whatever order the names come in, the view
// tells each pass the same targets, sources and ids as the names do, and a
// set made file after file costs one run of numbers and one of ids.

#include "renaming/folder_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "renaming/names.h"

namespace {

using Listed = std::vector<std::pair<std::string, FileId>>;

// Subtask 1 of 20000 files and the flat set of 10000, their ids rising one
// by one as made, with a few made later (another step) and a few other names.
Listed folder_of_a_task() {
  Listed names;
  FileId id = 5000;
  for (int i = 1; i <= 10000; ++i) names.emplace_back(flat_name(i), id++);
  for (int i = 1; i <= 20000; ++i) names.emplace_back(subtask_name(1, i), id++);
  for (int i = 1; i <= 40; ++i) names.emplace_back(".in" + std::to_string(i), 1);
  names.emplace_back(subtask_name(1, 30000), 7);
  names.emplace_back(".30001.in", 90000);
  names.emplace_back(".30002.out", 90001);
  names.emplace_back("notes.txt", 3);
  names.emplace_back("1.txt", 4);
  return names;
}

struct Order {
  const char* what;
  void (*arrange)(Listed&);
};

TEST(FolderView, TellsEachPassTheSameWhateverTheListingsOrder) {
  const Order orders[] = {
      {"ascending", [](Listed& names) { std::sort(names.begin(), names.end()); }},
      {"descending, as tmpfs lists", [](Listed& names) { std::reverse(names.begin(), names.end()); }},
      {"shuffled, as a hash lists",
       [](Listed& names) { std::shuffle(names.begin(), names.end(), std::mt19937(7)); }},
  };
  const PassPlan flat(PassPlan::Kind::flat, 0, {10000}, 1, kFileWidth);
  const PassPlan subtasks(PassPlan::Kind::subtasks, 0, {30000}, 10001, kFileWidth);
  const PassPlan out(PassPlan::Kind::subtasks, 1, {30000}, 10001, kFileWidth);
  for (const Order& order : orders) {
    Listed names = folder_of_a_task();
    order.arrange(names);
    FolderView view;
    view.clear();
    for (const auto& [name, id] : names) view.add(name, id);
    view.finish();

    EXPECT_EQ(view.sources(flat).text(), "1-10000") << order.what;
    EXPECT_EQ(view.sources(subtasks).text(), "10001-30000,40000") << order.what;
    EXPECT_EQ(view.targets(flat).text(), "-") << order.what;
    EXPECT_EQ(view.targets(subtasks).text(), "30001") << order.what;
    EXPECT_EQ(view.targets(out).text(), "30002") << order.what;
    EXPECT_EQ(view.target_id(subtasks, 30001), 90000u) << order.what;
    std::int64_t wrong = 0;
    std::int64_t seen = 0;
    view.each_source(subtasks, [&](std::int64_t number, FileId id) {
      ++seen;
      const FileId expected = number == 40000 ? 7 : static_cast<FileId>(15000 + number - 10001);
      if (id != expected) ++wrong;
    });
    EXPECT_EQ(seen, 20001) << order.what;
    EXPECT_EQ(wrong, 0) << order.what;
    view.each_source(flat, [&](std::int64_t number, FileId id) {
      if (id != static_cast<FileId>(5000 + number - 1)) ++wrong;
    });
    EXPECT_EQ(wrong, 0) << order.what;
  }
}

TEST(IdRuns, ASetMadeFileAfterFileIsOneRunInAnyOrder) {
  struct Case {
    const char* what;
    std::int64_t step;  // between the ids of one number and the next
  };
  const Case cases[] = {{"rising", 1}, {"falling, as tmpfs gives them", -1}, {"by fours", 4}};
  for (const Case& c : cases) {
    std::vector<IdRuns::Entry> entries;
    for (std::int64_t n = 1; n <= 100000; ++n)
      entries.emplace_back(n, static_cast<FileId>(1000000 + (n - 1) * c.step));
    std::shuffle(entries.begin(), entries.end(), std::mt19937(3));
    IdRuns ids;
    for (std::size_t at = 0; at < entries.size(); at += 4096) {
      std::vector<IdRuns::Entry> batch(entries.begin() + static_cast<std::ptrdiff_t>(at),
                                       entries.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(at + 4096, entries.size())));
      std::sort(batch.begin(), batch.end());
      ids.merge(batch);
    }
    EXPECT_EQ(ids.runs(), 1u) << c.what;
    std::int64_t wrong = 0;
    for (const auto& [number, id] : entries) wrong += ids.at(number) != id;
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

TEST(IdRuns, AnIdOffItsRunsStepCutsTheRunAndKeepsEveryIdAsGiven) {
  IdRuns ids;
  ids.merge({{1, 10}, {3, 12}, {5, 14}});  // one run, step 1
  ids.merge({{2, 99}, {4, 13}, {6, 15}});  // 2 off the step
  const std::vector<std::pair<std::int64_t, FileId>> expected = {
      {1, 10}, {2, 99}, {3, 12}, {4, 13}, {5, 14}, {6, 15}};
  for (const auto& [number, id] : expected) EXPECT_EQ(ids.at(number), id) << number;
  EXPECT_LE(ids.runs(), 3u);
}

}  // namespace
