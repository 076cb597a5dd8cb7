// One row per equipment stat: where its level and value live in the record, which gain a level
// adds and which definition range a roll draws from. The same rows drive the record's fields, the
// gains' fields, the definition's fields, rolling and levelling up, so the names, the key order
// and the order of the random draws are written once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "game/progression/value_range.h"
#include "platform/core/field_visitor.h"

namespace DefaultNamespace {

// One float of a stat: the gain one level adds to it and the definition range it is rolled from.
template <class Gains, class Definition>
struct StatSource {
  const char* gainName = nullptr;
  ValueRange Gains::*gain = nullptr;
  const char* rangeName = nullptr;
  ValueRange Definition::*range = nullptr;
};

// A stat holds one float (`value`), or a range whose two ends share one level (`ends`: the low end
// is drawn first, from sources[0], then the high end from sources[1]; they are never reordered).
template <class Info, class Gains, class Definition>
struct StatRow {
  using Source = StatSource<Gains, Definition>;

  const char* levelName = nullptr;
  std::int32_t Info::*level = nullptr;
  const char* valueName = nullptr;
  float Info::*value = nullptr;
  ValueRange Info::*ends = nullptr;
  Source sources[2]{};

  constexpr int floatCount() const { return value ? 1 : 2; }
  float& floatOf(Info& info, int i) const {
    if (value) return info.*value;
    return i == 0 ? (info.*ends).min : (info.*ends).max;
  }
};

// A stat of one float whose gain and definition range are both named `name`, unless `rangeName`
// names the range otherwise.
template <class Info, class Gains, class Definition>
constexpr StatRow<Info, Gains, Definition> oneValueStat(const char* levelName, std::int32_t Info::*level,
                                                        const char* name, float Info::*value,
                                                        ValueRange Gains::*gain, ValueRange Definition::*range,
                                                        const char* rangeName = nullptr) {
  StatRow<Info, Gains, Definition> row;
  row.levelName = levelName;
  row.level = level;
  row.valueName = name;
  row.value = value;
  row.sources[0] = {name, gain, rangeName ? rangeName : name, range};
  return row;
}

// A stat whose value is a range: both ends rise with one level.
template <class Info, class Gains, class Definition>
constexpr StatRow<Info, Gains, Definition> rangeStat(const char* levelName, std::int32_t Info::*level,
                                                     const char* name, ValueRange Info::*ends,
                                                     StatSource<Gains, Definition> low,
                                                     StatSource<Gains, Definition> high) {
  StatRow<Info, Gains, Definition> row;
  row.levelName = levelName;
  row.level = level;
  row.valueName = name;
  row.ends = ends;
  row.sources[0] = low;
  row.sources[1] = high;
  return row;
}

// The record's stat fields in row order: each level, then its value.
template <class Rows, class Info>
void declareStatFields(const Rows& rows, platform::FieldVisitor& v, Info& info) {
  for (const auto& row : rows) {
    v.field(row.levelName, info.*row.level);
    if (row.value) v.field(row.valueName, info.*row.value);
    else v.field(row.valueName, info.*row.ends);
  }
}

// The per-level gains' fields, one per float of each stat, in row order.
template <class Rows, class Gains>
void declareGainFields(const Rows& rows, platform::FieldVisitor& v, Gains& gains) {
  for (const auto& row : rows)
    for (int i = 0; i < row.floatCount(); ++i) v.field(row.sources[i].gainName, gains.*row.sources[i].gain);
}

// The definition's ranges, one per float of each stat, in row order.
template <class Rows, class Definition>
void declareRangeFields(const Rows& rows, platform::FieldVisitor& v, Definition& definition) {
  for (const auto& row : rows)
    for (int i = 0; i < row.floatCount(); ++i) v.field(row.sources[i].rangeName, definition.*row.sources[i].range);
}

// One fresh draw per float, in row order; the levels are left as they are.
template <class Rows, class Definition, class Info>
void rollStats(const Rows& rows, const Definition& definition, Info& info) {
  for (const auto& row : rows)
    for (int i = 0; i < row.floatCount(); ++i) row.floatOf(info, i) = (definition.*row.sources[i].range).GetRandomValue();
}

// Below maxLevel the stat's level rises by one, then each of its floats grows by a draw from its
// gain. At or above maxLevel (the maximum of the moment: a level above a lowered maximum stays), or
// for an index outside the table, nothing changes and nothing is drawn.
template <class Rows, class Info, class Gains>
void raiseStat(const Rows& rows, Info& info, std::int64_t index, std::int32_t maxLevel, const Gains& gains) {
  if (index < 0 || index >= static_cast<std::int64_t>(std::size(rows))) return;
  const auto& row = rows[static_cast<std::size_t>(index)];
  std::int32_t& level = info.*row.level;
  if (level >= maxLevel) return;
  ++level;  // level < maxLevel <= INT32_MAX, so this cannot overflow
  for (int i = 0; i < row.floatCount(); ++i) row.floatOf(info, i) += (gains.*row.sources[i].gain).GetRandomValue();
}

}  // namespace DefaultNamespace
