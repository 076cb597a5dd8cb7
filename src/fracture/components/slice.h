// Cuts its object in two along a plane given in world space, on request from code. Optionally
// the halves carry a slice component of the next generation and can be cut again.
#pragma once

#include <cstdint>
#include <memory>
#include <tuple>

#include "fracture/options/callback_options.h"
#include "fracture/options/slice_options.h"
#include "platform/core/component.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace fracture {

class Slice final : public platform::ComponentOf<Slice> {
 public:
  using Requires = std::tuple<platform::RigidBody, platform::MeshRenderer, platform::MeshFilter>;

  std::shared_ptr<SliceOptions> sliceOptions = std::make_shared<SliceOptions>();
  // onCompleted is invoked after every cut, of any generation; onFracture is not used.
  std::shared_ptr<CallbackOptions> callbackOptions = std::make_shared<CallbackOptions>();

  // Cuts the object along the plane through sliceOriginWorld with normal sliceNormalWorld. A
  // further call cuts the (deactivated) object again and adds another pair of halves under the
  // same root: nothing marks an object as cut.
  void ComputeSlice(platform::Vec3 sliceNormalWorld, platform::Vec3 sliceOriginWorld);

  int32_t currentSliceCount() const { return currentSliceCount_; }
  // Whether a cut has replaced the object by its halves at least once.
  bool isSliced() const { return sliced_; }
  platform::SceneObject* fragmentRoot() const { return fragmentRoot_.get(); }

  void declareFields(platform::FieldVisitor& v) override;

 private:
  platform::SceneObject* CreateSliceTemplate();
  void CopySliceComponent(platform::SceneObject& obj);

  int32_t currentSliceCount_ = 0;
  platform::Ref<platform::SceneObject> fragmentRoot_;
  bool sliced_ = false;
};

}  // namespace fracture
