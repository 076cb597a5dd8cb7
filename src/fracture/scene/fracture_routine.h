// A fracture spread over frames: one cut per step, then all objects in the step after the last
// cut. The caller runs the first step when it starts the routine and one more each later frame.
#pragma once

#include <functional>
#include <memory>

#include "fracture/options/fracture_options.h"
#include "platform/core/object.h"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

namespace fracture {

class FractureCutter;

class FractureRoutine {
 public:
  FractureRoutine(platform::SceneObject& sourceObject, const FractureOptions& options,
                  const platform::SceneObject& fragmentTemplate, platform::Transform& parent,
                  std::function<void(int)> onCompletion);
  ~FractureRoutine();
  FractureRoutine(const FractureRoutine&) = delete;
  FractureRoutine& operator=(const FractureRoutine&) = delete;

  // Runs one step. True while the routine waits for the next frame; false once it has ended.
  // A source, template or parent destroyed meanwhile, or a mesh the slicer refuses, ends it
  // without objects (the completion then gets 0).
  bool MoveNext();
  bool finished() const { return state_ == State::Finished; }
  int cutsMade() const;

 private:
  enum class State { NotStarted, WaitingAfterCut, Finished };
  bool cutOrFinish();
  void finish(int objectsMade);

  platform::Ref<platform::SceneObject> source_;
  platform::Ref<platform::SceneObject> template_;
  platform::Ref<platform::SceneObject> parent_;
  FractureOptions options_;
  std::function<void(int)> onCompletion_;
  std::unique_ptr<FractureCutter> cutter_;
  State state_ = State::NotStarted;
};

}  // namespace fracture
