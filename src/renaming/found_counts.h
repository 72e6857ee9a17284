#ifndef RENUMBER_RENAMING_FOUND_COUNTS_H_
#define RENUMBER_RENAMING_FOUND_COUNTS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "renaming/names.h"
#include "renaming/number_set.h"

/// An entry in a data file's form that none of the runs found takes in.
struct Misfit {
  enum class Why {
    zero,        // a number is 0: "00.txt", "subtask0_01.txt"
    past_range,  // a number is past 2147483647
    width,       // written in another width than the tool's: "1.txt", "007.txt"
    gap,         // its run stops before it: `other` is the first name missing
    letter_case, // the tool's own name `other` in other letters' case: "02.TXT"
  };

  std::string name;
  Why why;
  std::string other;  // gap and letter_case as above; width: the tool's own name
  DataName place;
};

/// The message that says why `misfit` fits no run, without the tool's name,
/// such as "04.txt does not run on from the others: 03.txt is not there".
std::string misfit_text(const Misfit& misfit);

/// What a folder's names give as the answers of a run.
struct FoundCounts {
  /// How many of 01.txt, 02.txt, ... run on without a gap.
  std::int32_t num_of_data = 0;
  /// For subtask 1, 2, ... while each holds _01: how many of its files run
  /// on from _01 without a gap.
  std::vector<std::int32_t> data_no;
  /// Every entry in a data file's form that is in none of those runs, in
  /// series order: the flat set's first, then subtask by subtask, by number.
  std::vector<Misfit> misfits;

  /// MODE1 as the folder answers it: 0 when it holds a flat set.
  std::int32_t mode1() const { return num_of_data > 0 ? 0 : 1; }
  bool has_data_files() const { return num_of_data > 0 || !data_no.empty() || !misfits.empty(); }
};

/// Finds the counts of a folder from its names, given one by one in any
/// order. Keeps the data files as runs of numbers (a few bytes a run, so a
/// few for a whole set) and nothing of other entries. A name
/// that differs from a data file's only in case ("02.TXT") fits no run, on
/// every system.
class CountFinder {
 public:
  void add(std::string_view name);

  /// The counts of the names added so far.
  FoundCounts counts() const;

 private:
  static Misfit misfit(std::int64_t key, Misfit::Why why, std::string other);
  // The places added, pending ones merged in.
  NumberSet places() const;

  NumberSet places_;                    // those written as the tool writes them, in range
  std::vector<std::int64_t> pending_;   // added since the last merge into places_
  std::vector<Misfit> misfits_;         // the ones that the names alone tell
};

#endif  // RENUMBER_RENAMING_FOUND_COUNTS_H_
