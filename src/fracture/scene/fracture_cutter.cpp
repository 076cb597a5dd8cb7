/*
 * Breaks a mesh into pieces by cutting the front of a queue and putting the halves at its back, so
 * the cuts spread over the pieces rather than whittling one down. Callers repeat needsCut(),
 * cutNext() and appendPending(), then read pieces().
 */
#include "fracture/scene/fracture_cutter.h"

#include <string>

#include "fracture/fragment/mesh_slicer.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/mesh.h"

namespace fracture {

FractureCutter::FractureCutter(const platform::Mesh& source, const FractureOptions& options) : options_(options) {
  if (options_.fragmentCount > FractureOptions::kMaxFragmentCount) {
    // Each piece costs a cut and an object: an unbounded count would run out of time and memory.
    platform::log::warning("fragmentCount " + std::to_string(options_.fragmentCount) + " is above the limit of " +
                           std::to_string(FractureOptions::kMaxFragmentCount) + "; fracturing into " +
                           std::to_string(FractureOptions::kMaxFragmentCount) + " pieces");
    options_.fragmentCount = FractureOptions::kMaxFragmentCount;
  }
  queue_.emplace_back(source);
}

// Each cut turns one piece into two, so a count of 4 takes three cuts. A count of 1 or less leaves
// the source whole. The sign is tested before the cast, which would turn a negative count into a
// huge one.
bool FractureCutter::needsCut() const {
  const size_t held = queue_.size() + (pending_ ? 2u : 0u);
  return options_.fragmentCount > 0 && held < static_cast<size_t>(options_.fragmentCount) && !queue_.empty();
}

platform::Vec3 FractureCutter::randomNormal(const FractureOptions& options, platform::Random& random) {
  platform::Vec3 n;
  if (options.xAxis) n.x = random.range(-1.0f, 1.0f);
  if (options.yAxis) n.y = random.range(-1.0f, 1.0f);
  if (options.zAxis) n.z = random.range(-1.0f, 1.0f);
  return n;
}

void FractureCutter::cutNext(platform::Random& random) {
  FragmentData piece = std::move(queue_.front());
  queue_.pop_front();
  // The plane goes through the box centre, so the bounds must be computed before Bounds.center is
  // read.
  piece.CalculateBounds();
  const platform::Vec3 normal = randomNormal(options_, random);
  // The slicer sizes both halves itself.
  FragmentData top(0, 0);
  FragmentData bottom(0, 0);
  MeshSlicer::Slice(piece, normal, piece.Bounds.center, options_.textureScale, options_.textureOffset, top, bottom);
  // Emplacing drops any halves still pending, so appendPending() must come between two cuts.
  pending_.emplace(std::move(top), std::move(bottom));
  ++cuts_;
}

void FractureCutter::appendPending() {
  if (!pending_) return;
  queue_.push_back(std::move(pending_->first));
  queue_.push_back(std::move(pending_->second));
  pending_.reset();
}

}  // namespace fracture
