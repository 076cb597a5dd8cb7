/*
 * Replaces an object by its fragments, set off by a contact, a trigger entry, a key or a call. All
 * four ways meet in setOff, which tells the listeners and goes on to ComputeFracture; that makes a
 * temporary template object and hands it to Fragmenter. The work runs at once or one step a frame
 * through RunFractureSteps, and when it completes it ends in finishFracture. state_ guards the
 * path against a second run, and template_ is kept so that finishing, abandoning or destruction
 * can remove the template.
 */
#include "fracture/components/fracture.h"

#include <cmath>
#include <string>

#include "fracture/components/fragment_setup.h"
#include "fracture/options/contact_facts.h"
#include "fracture/scene/fragment_naming.h"
#include "fracture/scene/fragment_parts.h"
#include "fracture/scene/fragmenter.h"
#include "fracture/options/shared_record.h"
#include "platform/async/routine_service.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace fracture {

using platform::SceneObject;

// The running state (state_, template_, the routine and its handle) is not listed and starts at
// its defaults. The option records are shared, so a change made through one component shows in its
// copies.
Fracture::Fracture(const Fracture& other)
    : ComponentOf(other),
      triggerOptions(other.triggerOptions),
      fractureOptions(other.fractureOptions),
      refractureOptions(other.refractureOptions),
      callbackOptions(other.callbackOptions),
      currentRefractureCount(other.currentRefractureCount),
      fragmentRoot_(other.fragmentRoot_) {}

void Fracture::declareFields(platform::FieldVisitor& v) {
  v.field("triggerOptions", sharedRecord(triggerOptions));
  v.field("fractureOptions", sharedRecord(fractureOptions));
  v.field("refractureOptions", sharedRecord(refractureOptions));
  v.field("callbackOptions", sharedRecord(callbackOptions));
  v.field("currentRefractureCount", currentRefractureCount);
}

void Fracture::onCollisionEnter(const platform::Collision& collision) {
  const ContactFacts facts = contactFacts(collision);
  if (!fractureFiresOnContact(*triggerOptions, facts)) return;
  const platform::ContactPoint& first = collision.contacts.front();
  setOff(first.otherCollider, first.point);
}

void Fracture::onTriggerEnter(platform::Collider& other) {
  if (!fractureFiresOnTriggerEntry(*triggerOptions, other.object().tag)) return;
  // A trigger entry brings no contact point, so the object's own position stands in.
  setOff(&other, transform().position());
}

void Fracture::onUpdate() {
  if (triggerOptions->triggerType == TriggerType::Keyboard) {
    const bool wentDown = world().service<platform::InputService>().keyDown(triggerOptions->triggerKey);
    if (fractureFiresOnKey(*triggerOptions, wentDown)) setOff(nullptr, transform().position());
  }
}

void Fracture::onCheckSettings() { warnIfParentScaleNotUniform(object()); }

void Fracture::onDestroy() {
  // A frame-spread fracture cut short leaves no template behind.
  routineHandle_.stop();
  // If stopping the routine has already led to abandonFracture, template_ is empty and the rest
  // changes nothing.
  routine_.reset();
  if (SceneObject* templ = template_.get()) world().destroy(*templ);
  template_.reset();
}

void Fracture::CauseFracture() { setOff(nullptr, transform().position()); }

void Fracture::setOff(platform::Collider* instigator, platform::Vec3 point) {
  // Once set off, an object does not fracture again (a second event while a frame-spread
  // fracture runs would otherwise make a second full set of fragments).
  if (state_ != State::Intact) return;
  // Listeners are called before the source is checked, so they can hear of a fracture that then
  // makes nothing.
  callbackOptions->CallOnFracture(instigator, &object(), point);
  ComputeFracture();
}

void Fracture::ComputeFracture() {
  if (state_ != State::Intact) return;
  SceneObject& self = object();
  if (!checkSourceParts(self, "fracture")) return;
  SceneObject& root = ensureFragmentRoot(fragmentRoot_, self, fragmentRootName(self.name));
  SceneObject* templ = CreateFragmentTemplate();
  if (!templ) return;
  template_ = templ;

  if (fractureOptions->asynchronous) {
    // Set before the start, because the first step runs inside it and may already finish the
    // fracture.
    state_ = State::Fracturing;
    platform::Ref<Fracture> self_ref(this);
    // The completion holds a Ref, not a plain pointer, and does nothing when the component is gone
    // by then.
    routine_ = Fragmenter::FractureAsync(self, *fractureOptions, *templ, root.transform(), [self_ref](int made) {
      if (Fracture* f = self_ref.get()) f->finishFracture(made);
    });
    // Starting runs the first step now, in the frame the fracture starts. A start that is
    // refused (the object is inactive) runs nothing.
    routineHandle_ = world().service<platform::RoutineService>().start(*this, RunFractureSteps());
    // Still Fracturing without a live handle means the start was refused; had the first step
    // completed the work, finishFracture would have changed the state.
    if (state_ == State::Fracturing && !routineHandle_) abandonFracture();
    return;
  }
  finishFracture(Fragmenter::Fracture(self, *fractureOptions, *templ, root.transform(), false, std::string()));
}

platform::Routine Fracture::RunFractureSteps() {
  // Routines are stopped for good, not paused, when their object goes inactive or their owner
  // is destroyed; the frame is then freed at a wait, and this guard ends the fracture.
  struct StopGuard {
    platform::Ref<Fracture> owner;
    ~StopGuard() {
      if (Fracture* f = owner.get()) f->abandonFracture();
    }
  } guard{this};
  for (;;) {
    // Fetched afresh on each pass, as routine_ may have been reset during the wait.
    FractureRoutine* steps = routine_.get();
    if (!steps) break;
    const bool more = steps->MoveNext();
    // A completion listener may have destroyed this component; its onDestroy has cleaned up.
    if (!guard.owner) co_return;
    if (!more) break;
    co_await platform::nextFrame();
  }
  // Freed here and not in finishFracture, which is called from inside MoveNext while the steps
  // object is still in use.
  routine_.reset();
  guard.owner.reset();  // ended by its last step: nothing to abandon
}

void Fracture::abandonFracture() {
  // Makes a repeated call harmless and keeps the guard from undoing a fracture that has finished.
  if (state_ != State::Fracturing) return;
  routine_.reset();
  if (SceneObject* templ = template_.get()) world().destroy(*templ);
  template_.reset();
  state_ = State::Intact;
}

void Fracture::finishFracture(int objectsMade) {
  if (SceneObject* templ = template_.get()) world().destroy(*templ);
  template_.reset();
  if (objectsMade == 0) {
    // Nothing to show in its place: the object stays as it was and nothing is reported.
    state_ = State::Intact;
    return;
  }
  // Set before setActive(false): going inactive stops the object's routines, and an
  // abandonFracture caused by that must find the state no longer Fracturing.
  state_ = State::Fractured;
  object().setActive(false);
  // Generation 0 reports whatever the options say. At a count of 2, say, the event goes out only
  // with invokeCallbacks set, and a negative count never reports.
  const bool report =
      currentRefractureCount == 0 || (currentRefractureCount > 0 && refractureOptions->invokeCallbacks);
  // Kept last, since a listener may destroy this component; no member may be touched after it.
  if (report) callbackOptions->onCompleted.invoke();
}

SceneObject* Fracture::CreateFragmentTemplate() {
  SceneObject* templ =
      makeFragmentTemplate(object(), "Fragment", fractureOptions->insideMaterial, TemplateBody::CopyMotion);
  // With maxRefractureCount 2, objects of count 0 and 1 pass the component on and those of count 2
  // do not: they can still break, but into pieces without it.
  if (templ && refractureOptions->enableRefracturing &&
      currentRefractureCount < refractureOptions->maxRefractureCount)
    CopyFractureComponent(*templ);
  return templ;
}

void Fracture::CopyFractureComponent(SceneObject& obj) {
  // The new component's default records give way to this object's, so one set of options serves
  // all generations. The root goes along too, so the next generation starts with the same one.
  Fracture& next = obj.addComponent<Fracture>();
  next.triggerOptions = triggerOptions;
  next.fractureOptions = fractureOptions;
  next.refractureOptions = refractureOptions;
  next.callbackOptions = callbackOptions;
  next.currentRefractureCount = currentRefractureCount + 1;
  next.fragmentRoot_ = fragmentRoot_;
}

// Writes a heading and five entries per vertex, so a mesh of 100 vertices gives 501 log entries.
void Fracture::PrintMeshInfo() {
  auto* filter = object().getComponent<platform::MeshFilter>();
  platform::Mesh* mesh = filter ? filter->ownMesh() : nullptr;
  if (!mesh) {
    platform::log::error("Print Mesh Info: " + object().name + " has no mesh", &object());
    return;
  }
  using platform::text::general;
  platform::log::info("Positions", &object());
  const auto& vertices = mesh->vertices();
  for (size_t i = 0; i < vertices.size(); ++i) {
    const platform::Vertex& v = vertices[i];
    // LEN is about 1 for a unit normal, so another value points to one that is not normalised.
    const float length = std::sqrt(v.normal.x * v.normal.x + v.normal.y * v.normal.y + v.normal.z * v.normal.z);
    platform::log::info("Vertex " + std::to_string(i), &object());
    platform::log::info("POS | X: " + general(v.position.x) + " Y: " + general(v.position.y) +
                            " Z: " + general(v.position.z),
                        &object());
    platform::log::info("NRM | X: " + general(v.normal.x) + " Y: " + general(v.normal.y) + " Z: " +
                            general(v.normal.z) + " LEN: " + general(length),
                        &object());
    platform::log::info("UV  | U: " + general(v.uv.x) + " V: " + general(v.uv.y), &object());
    platform::log::info("", &object());
  }
}

}  // namespace fracture
