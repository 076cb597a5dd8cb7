// Replaces the shared random source for one test: records every draw's range and answers from a
// script (or with the range's low end once the script runs out).
#pragma once

#include <cstddef>
#include <vector>

#include "game/progression/shared_random.h"
#include "game/progression/value_range.h"

namespace DefaultNamespace::test_support {

class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<float> answers = {}) : answers_(std::move(answers)) {
    setSharedRandom([this](float min, float max) {
      asked.emplace_back(min, max);
      return next_ < answers_.size() ? answers_[next_++] : min;
    });
  }
  ~ScriptedRandom() { resetSharedRandom(); }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  std::vector<ValueRange> asked;

 private:
  std::vector<float> answers_;
  std::size_t next_ = 0;
};

}  // namespace DefaultNamespace::test_support
