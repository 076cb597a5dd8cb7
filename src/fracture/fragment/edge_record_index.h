// The edge records of the constraint recovery (the queue of crossed edges and the list of new
// edges), found by the rows they name. A diagonal swap changes only records that name one of the
// two swapped rows, so it must not pass over every record: the recovery of a constraint that
// crosses k edges then costs O(k), not O(k²).
//
// A constraint's recovery never holds more records than the k it started with (each step takes
// one record and gives back at most one). For small k the records sit in one short array, and a
// query scans it: a few cache lines, cheaper than any index. For larger k, each row has four
// slots for the records naming it (as t1 or t2). A record describing a real edge is named by the
// two rows beside it, and a row has three edges, each held by at most one record of the queue or
// of the new edges, so four slots suffice on consistent input. Records that find no free slot go
// to an overflow list that every query scans: the answer stays exact on any input, at linear cost
// only for such records.
//
// Records are handles into a pool that reuses freed slots.
#pragma once

#include <array>
#include <vector>

#include "fracture/fragment/edge_constraint.h"

class EdgeRecordIndex {
 public:
  // Up to this many records a query scans them all.
  static constexpr int kScanLimit = 12;

  // Rows 0 .. rowCount - 1 can be named; others (-1 included) are never listed.
  void Reset(int rowCount) {
    rowCount_ = rowCount;
    rows_.clear();
    records_.clear();
    names_.clear();
    free_.clear();
    overflow_.clear();
    indexed_ = false;
  }
  // Starts the records of one constraint, about `expected` of them at most; no record may be
  // alive.
  void Begin(int expected) {
    records_.clear();
    names_.clear();
    free_.clear();
    overflow_.clear();
    indexed_ = expected > kScanLimit;
    if (indexed_ && rows_.empty()) {
      Slots empty;
      empty.fill(-1);
      rows_.assign(static_cast<size_t>(rowCount_), empty);
    }
  }

  int Add(const EdgeConstraint& e) {
    int r;
    if (!free_.empty()) {
      r = free_.back();
      free_.pop_back();
    } else {
      r = static_cast<int>(records_.size());
      records_.emplace_back();
      names_.push_back(kUnlisted);
    }
    Record& rec = records_[static_cast<size_t>(r)];
    rec.e = e;
    rec.lookedAt = -1;
    Link(r);
    return r;
  }
  void Remove(int r) {
    Unlink(r);
    free_.push_back(r);
  }
  // Records handed to ForEachNaming callbacks (or scanned by it) since construction.
  long visits() const { return visits_; }

  // Takes the record out of the index (ForEachNaming no longer finds it) until the next Set.
  void Detach(int r) { Unlink(r); }
  const EdgeConstraint& Get(int r) const { return records_[static_cast<size_t>(r)].e; }
  // Replaces the record's contents (and its place in the index).
  void Set(int r, const EdgeConstraint& e) {
    Unlink(r);
    Record& rec = records_[static_cast<size_t>(r)];
    rec.e = e;
    rec.lookedAt = -1;
    Link(r);
  }
  // A mark for the caller: the clock at which the record's quad was last looked at, -1 when never
  // (or when the record has changed since: Add, Set and every change through ForEachNaming
  // clear it).
  int LookedAt(int r) const { return records_[static_cast<size_t>(r)].lookedAt; }
  void SetLookedAt(int r, int clock) { records_[static_cast<size_t>(r)].lookedAt = clock; }

  // Calls f(EdgeConstraint&) once for every record naming row a or row b (as t1 or t2), and
  // perhaps for some naming neither; f may change the record's rows, and the index follows.
  template <class F>
  void ForEachNaming(int a, int b, F&& f) {
    if (!indexed_) {
      const size_t n = names_.size();
      visits_ += static_cast<long>(n);
      for (size_t r = 0; r < n; ++r) {
        const Names m = names_[r];
        if ((m.t1 == a) | (m.t1 == b) | (m.t2 == a) | (m.t2 == b)) {
          Record& rec = records_[r];
          Visit(rec, f);
          names_[r] = {rec.e.t1, rec.e.t2};
        }
      }
      return;
    }
    // Copied first: f may move records between the two rows' slots.
    int touched[8];
    int count = Collect(a, -1, touched, 0);
    if (b != a) count = Collect(b, a, touched, count);
    visits_ += count + static_cast<long>(overflow_.size());
    for (int i = 0; i < count; ++i) VisitIndexed(touched[i], f);
    if (!overflow_.empty()) {
      const std::vector<int> overflowed = overflow_;
      for (int r : overflowed) VisitIndexed(r, f);
    }
  }

 private:
  using Slots = std::array<int, 4>;
  // The rows a record names, as the scan reads them; kUnlisted for records ForEachNaming skips
  // (rows are never below -1).
  struct Names {
    int t1, t2;
  };
  static constexpr Names kUnlisted{-2, -2};
  struct Record {
    EdgeConstraint e{-1, -1};
    int row[2] = {-1, -1};  // the rows whose slots hold this record (-1: none)
    int lookedAt = -1;
    bool listed = false;  // found by ForEachNaming
    bool overflowed = false;
  };

  bool Listable(int row) const { return row >= 0 && static_cast<size_t>(row) < rows_.size(); }

  bool LinkSlot(int r, int slot, int row) {
    Slots& s = rows_[static_cast<size_t>(row)];
    for (int& entry : s) {
      if (entry == -1) {
        entry = r;
        records_[static_cast<size_t>(r)].row[slot] = row;
        return true;
      }
    }
    return false;
  }
  void UnlinkSlot(Record& rec, int r, int slot) {
    const int row = rec.row[slot];
    if (row == -1) return;
    for (int& entry : rows_[static_cast<size_t>(row)]) {
      if (entry == r) {
        entry = -1;
        break;
      }
    }
    rec.row[slot] = -1;
  }
  void Link(int r) {
    Record& rec = records_[static_cast<size_t>(r)];
    rec.listed = true;
    if (!indexed_) {
      names_[static_cast<size_t>(r)] = {rec.e.t1, rec.e.t2};
      return;
    }
    const int t1 = rec.e.t1, t2 = rec.e.t2;
    bool placed = true;
    if (Listable(t1)) placed = LinkSlot(r, 0, t1);
    if (placed && Listable(t2) && t2 != t1) placed = LinkSlot(r, 1, t2);
    if (!placed) {
      Unlink(r);
      records_[static_cast<size_t>(r)].listed = true;
      records_[static_cast<size_t>(r)].overflowed = true;
      overflow_.push_back(r);
    }
  }
  void Unlink(int r) {
    Record& rec = records_[static_cast<size_t>(r)];
    rec.listed = false;
    if (!indexed_) {
      names_[static_cast<size_t>(r)] = kUnlisted;
      return;
    }
    UnlinkSlot(rec, r, 0);
    UnlinkSlot(rec, r, 1);
    if (rec.overflowed) {
      rec.overflowed = false;
      for (size_t i = 0; i < overflow_.size(); ++i) {
        if (overflow_[i] == r) {
          overflow_[i] = overflow_.back();
          overflow_.pop_back();
          break;
        }
      }
    }
  }
  // Applies f to the record; true when its rows changed.
  template <class F>
  static bool Visit(Record& rec, F& f) {
    const EdgeConstraint before = rec.e;
    f(rec.e);
    const bool moved = rec.e.t1 != before.t1 || rec.e.t2 != before.t2;
    if (moved || rec.e.t1Edge != before.t1Edge) rec.lookedAt = -1;
    return moved;
  }
  template <class F>
  void VisitIndexed(int r, F& f) {
    if (Visit(records_[static_cast<size_t>(r)], f)) {
      Unlink(r);  // from the rows it was listed under
      Link(r);
    }
  }
  // Appends the records in row's slots to out[count ..], leaving out those that also name `skip`
  // (already collected); returns the new count.
  int Collect(int row, int skip, int* out, int count) const {
    if (!Listable(row)) return count;
    for (int r : rows_[static_cast<size_t>(row)]) {
      if (r == -1) continue;
      const EdgeConstraint& e = records_[static_cast<size_t>(r)].e;
      if (skip == -1 || (e.t1 != skip && e.t2 != skip)) out[count++] = r;
    }
    return count;
  }

  int rowCount_ = 0;
  bool indexed_ = false;
  std::vector<Slots> rows_;
  std::vector<Record> records_;
  std::vector<Names> names_;  // beside records_, used when not indexed
  std::vector<int> free_;
  std::vector<int> overflow_;
  long visits_ = 0;
};
