/*
 * Runs a fracture as a small state machine: the first MoveNext() reads the mesh into a cutter,
 * later ones append the halves of the previous cut, and each then either makes one more cut or
 * creates the objects. A normal end, a lost object and a caught failure all go through finish(),
 * which calls the completion at most once.
 */
#include "fracture/scene/fracture_routine.h"

#include <exception>

#include "fracture/scene/fracture_cutter.h"
#include "fracture/scene/fragment_parts.h"
#include "fracture/scene/fragmenter.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace fracture {

FractureRoutine::FractureRoutine(platform::SceneObject& sourceObject, const FractureOptions& options,
                                 const platform::SceneObject& fragmentTemplate, platform::Transform& parent,
                                 std::function<void(int)> onCompletion)
    : source_(&sourceObject),
      template_(const_cast<platform::SceneObject*>(&fragmentTemplate)),
      parent_(&parent.object()),
      options_(options),
      onCompletion_(std::move(onCompletion)) {}

FractureRoutine::~FractureRoutine() = default;

int FractureRoutine::cutsMade() const { return cutter_ ? cutter_->cutCount() : 0; }

bool FractureRoutine::MoveNext() {
  if (state_ == State::Finished) return false;
  if (!source_ || !template_ || !parent_) {
    finish(0);
    return false;
  }
  try {
    if (state_ == State::NotStarted) {
      // The source's mesh is read in the first step only.
      const platform::MeshPtr mesh = meshOf(*source_);
      if (!mesh) {
        finish(0);
        return false;
      }
      cutter_ = std::make_unique<FractureCutter>(*mesh, options_);
    } else {
      cutter_->appendPending();
    }
    return cutOrFinish();
  } catch (const std::exception& e) {
    platform::log::error("fracture of " + source_->name + " failed: " + e.what(), source_.get());
    finish(0);
    return false;
  }
}

// For a count of 3 the first two steps cut and return true; the third makes the objects and
// returns false.
bool FractureRoutine::cutOrFinish() {
  if (cutter_->needsCut()) {
    cutter_->cutNext(source_->world().random());
    state_ = State::WaitingAfterCut;
    return true;
  }
  finish(createFragmentObjects(cutter_->pieces(), *source_, *template_, parent_->transform(),
                               options_.detectFloatingFragments));
  return false;
}

void FractureRoutine::finish(int objectsMade) {
  // Set before the completion runs, so a MoveNext() called from inside it returns false at once.
  state_ = State::Finished;
  // Frees the pieces; cutsMade() reports 0 from here on.
  cutter_.reset();
  if (onCompletion_) {
    // Moved out first: the completion may destroy the owner of this routine.
    auto done = std::move(onCompletion_);
    // A moved-from std::function has an unspecified value; emptying it keeps a second finish(), as
    // when the completion throws, from calling it again.
    onCompletion_ = nullptr;
    done(objectsMade);
  }
}

}  // namespace fracture
