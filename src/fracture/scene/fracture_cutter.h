// The queue of pieces of one fracture: the oldest piece is cut by a random plane through the
// centre of its box and its two halves are appended. The synchronous fracture appends the halves
// at once; the frame-spread one appends them at its next step, so both see the same sequence.
#pragma once

#include <deque>
#include <optional>
#include <utility>

#include "fracture/fragment/fragment_data.h"
#include "fracture/options/fracture_options.h"

namespace platform {
class Mesh;
class Random;
}  // namespace platform

namespace fracture {

class FractureCutter {
 public:
  // Reads the source mesh into the first piece. A fragment count above the limit is logged and
  // capped (FractureOptions::kMaxFragmentCount).
  FractureCutter(const platform::Mesh& source, const FractureOptions& options);

  // Whether the queue (with any pending halves) still holds fewer pieces than asked for.
  bool needsCut() const;
  // Cuts the oldest piece; its halves wait until appendPending().
  void cutNext(platform::Random& random);
  // Appends the halves of the latest cut, top first.
  void appendPending();
  bool hasPending() const { return pending_.has_value(); }

  // The pieces in queue order, oldest first.
  std::deque<FragmentData>& pieces() { return queue_; }
  int cutCount() const { return cuts_; }

  // A cutting normal: one uniform draw in [-1, 1] per axis switched on, in the order x, y, z;
  // an axis switched off is 0 and draws nothing. Not normalised.
  static platform::Vec3 randomNormal(const FractureOptions& options, platform::Random& random);

 private:
  FractureOptions options_;
  std::deque<FragmentData> queue_;
  std::optional<std::pair<FragmentData, FragmentData>> pending_;
  int cuts_ = 0;
};

}  // namespace fracture
