/*
 * Runs the demonstration from frame numbers instead of a player: a key press and a cut happen at
 * set frames, and a reporter logs the outcome when an event calls it. The timed components compare
 * atFrame with the world's frame count on each update, so a frame that has already gone by
 * triggers nothing.
 */
#include "fracture/demo/demo_components.h"

#include "fracture/components/slice.h"
#include "fracture/demo/camera_controller.h"
#include "fracture/demo/plane_slicer.h"
#include "fracture/demo/projectile.h"
#include "fracture/demo/toggle_text.h"
#include "fracture/demo/unique_material.h"
#include "platform/core/component_registry.h"
#include "platform/core/handlers.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"

namespace fracture {

void ScriptedKeyPress::declareFields(platform::FieldVisitor& v) {
  v.field("key", key);
  v.field("atFrame", atFrame);
}

void ScriptedKeyPress::onUpdate() {
  // What is fed in one frame is the input of the next.
  const int64_t frame = world().time().frameCount;
  auto& input = world().service<platform::InputService>();
  // With atFrame 10, the press is fed in frame 9 and seen in 10, and the release is fed in 10 and
  // seen in 11.
  if (frame + 1 == atFrame) input.press(key);
  if (frame == atFrame) input.release(key);
}

void TimedSlicingPlane::declareFields(platform::FieldVisitor& v) {
  v.field("target", target);
  v.field("atFrame", atFrame);
}

void TimedSlicingPlane::onUpdate() {
  if (world().time().frameCount != atFrame) return;
  // A target that is unset or gone gives null, and the frame passes without a cut.
  if (Slice* slice = target.get()) slice->ComputeSlice(transform().up(), transform().position());
}

void EventReporter::Report() {
  std::string text = "frame " + std::to_string(world().time().frameCount) + ": " + message;
  if (!watch.empty()) {
    int count = 0;
    for (platform::SceneObject* o : world().objects())
      if (o->name == watch) count = o->transform().childCount();
    text += " (" + std::to_string(count) + " objects under " + watch + ")";
  }
  platform::log::info(text, this);
}

void EventReporter::declareFields(platform::FieldVisitor& v) {
  v.field("message", message);
  v.field("watch", watch);
}

void registerDemoComponents() {
  auto& components = platform::ComponentRegistry::global();
  components.add<ScriptedKeyPress>("ScriptedKeyPress");
  components.add<TimedSlicingPlane>("TimedSlicingPlane");
  components.add<EventReporter>("EventReporter");
  components.add<PlaneSlicer>("PlaneSlicer");
  components.add<CameraController>("CameraController");
  components.add<Projectile>("Projectile");
  components.add<UniqueMaterial>("UniqueMaterial");
  components.add<ToggleText>("ToggleText");
  // Registered separately from the component type, so that an event binding can refer to the
  // method by name.
  platform::HandlerRegistry::global().add<EventReporter>("Report", &EventReporter::Report);
}

}  // namespace fracture
