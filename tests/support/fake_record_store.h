#ifndef RENUMBER_TESTS_SUPPORT_FAKE_RECORD_STORE_H_
#define RENUMBER_TESTS_SUPPORT_FAKE_RECORD_STORE_H_

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "record/record_store.h"

/// A folder's history of records: the latest in `text` (when `exists`), the
/// ones before it in `older`, oldest first; each call counted and any refused
/// at will. Where `calls` is set, each write and removal is noted there
/// ("begin", "append TEXT", "drop"), in order with a fake folder's flushes.
/// entries() names the history "/state/renumber/x.N.record", N from 1, the
/// latest highest; the state folder holds `elsewhere` too, other folders'
/// records by their files. Each was written at `modified`, and is read in
/// pieces of 7 bytes.
class FakeRecordStore : public RecordStore {
 public:
  std::string name() const override { return "/state/renumber/x.record"; }
  bool entries(Scope scope, std::vector<Entry>& found, std::string& reason) override {
    found.clear();
    if (refuse_read) {
      reason = "Permission denied";
      return false;
    }
    const std::size_t count = older.size() + (exists ? 1 : 0);
    for (std::size_t i = 1; i <= count; ++i) {
      const std::string file = "/state/renumber/x." + std::to_string(i) + ".record";
      found.push_back(Entry{file, file});
    }
    if (scope == Scope::every)
      for (const auto& [file, ignored] : elsewhere) found.push_back(Entry{file, file});
    return true;
  }
  using RecordStore::read;
  using RecordStore::read_entry;
  Found read_entry(const Entry& entry, const Pieces& out, std::int64_t& time,
                   std::string& reason) override {
    if (refuse_read) {
      reason = "Permission denied";
      return Found::unreadable;
    }
    time = modified;
    for (const auto& [file, held] : elsewhere)
      if (file == entry.handle) return give(held, out);
    std::vector<Entry> history;
    entries(Scope::folder, history, reason);
    for (std::size_t i = 0; i < history.size(); ++i)
      if (history[i].handle == entry.handle) return give(i < older.size() ? older[i] : text, out);
    return Found::none;
  }
  Found read(const Pieces& out, std::string& reason) override {
    if (refuse_read) {
      reason = "Permission denied";
      return Found::unreadable;
    }
    if (!exists) return Found::none;
    return give(text, out);
  }
  bool may_hold_records() const override { return exists || refuse_read; }
  bool begin(std::string_view piece, std::string& reason) override {
    ++begins;
    note("begin");
    if (refuse_write) return refused(reason);
    if (exists) older.push_back(text);
    text = std::string(piece);
    exists = true;
    begun = true;
    return true;
  }
  bool append(std::string_view piece, bool durable, std::string& reason) override {
    ++appends;
    note("append " + std::string(piece));
    if (refuse_write || refuse_append || !begun) return refused(reason);
    if (durable) ++durable_appends;
    text += piece;
    return true;
  }
  bool add_to_latest(std::size_t keep, std::string_view piece, std::string& reason) override {
    ++appends;
    if (refuse_write || !exists) return refused(reason);
    text = text.substr(0, keep) + std::string(piece);
    return true;
  }
  void trim() override { ++trims; }
  bool drop(std::string& reason) override {
    ++drops;
    note("drop");
    if (refuse_drop) return refused(reason);
    begun = false;
    exists = !older.empty();
    text = exists ? older.back() : std::string();
    if (exists) older.pop_back();
    return true;
  }

  std::string text;
  bool exists = false;
  std::vector<std::string> older;
  bool begun = false;  // begin() made the latest record
  bool refuse_read = false;
  bool refuse_write = false;
  bool refuse_append = false;  // begin() works, append() does not
  bool refuse_drop = false;
  int begins = 0;
  int appends = 0;
  int durable_appends = 0;
  int drops = 0;
  std::vector<std::string>* calls = nullptr;
  int trims = 0;
  std::vector<std::pair<std::string, std::string>> elsewhere;  // file, text
  std::int64_t modified = 0;

 private:
  // In pieces of a few bytes, as a file is read a buffer at a time: a line
  // and a word are cut anywhere.
  static Found give(const std::string& held, const Pieces& out) {
    for (std::size_t at = 0; at < held.size(); at += 7) out(std::string_view(held).substr(at, 7));
    return Found::record;
  }
  void note(std::string call) {
    if (calls != nullptr) calls->push_back(std::move(call));
  }
  static bool refused(std::string& reason) {
    reason = "Read-only file system";
    return false;
  }
};

#endif  // RENUMBER_TESTS_SUPPORT_FAKE_RECORD_STORE_H_
