// A car of the city's traffic made from its baked pre-fractured template: destroyed, it shows
// its copy, whose frozen pieces come loose when the beam hits one; handed out again by the pool
// it is whole, with the copy hidden and frozen in its first poses.
#include <gtest/gtest.h>

#include "fracture/components/unfreeze_fragment.h"
#include "fracture/register_fracture_components.h"
#include "platform/physics/collider.h"
#include "stage_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

class CityPreFracturedCar : public StageTest {
 protected:
  static std::vector<fracture::UnfreezeFragment*> piecesOf(const SceneCollidable& car) {
    return car.preFracObject->getComponentsInChildren<fracture::UnfreezeFragment>(true);
  }
  // A beam contact as the physics layer reports it to a piece.
  platform::Collision beamHit() const {
    platform::Collision hit;
    hit.object = player->leftConstantLight.get();
    hit.collider = hit.object->getComponentInChildren<platform::Collider>();
    platform::ContactPoint point;
    point.otherCollider = hit.collider;
    hit.contacts.push_back(point);
    hit.fixedDeltaTime = 0.02f;
    hit.impulse = {0.0f, 5.0f, 0.0f};
    return hit;
  }
};

TEST_F(CityPreFracturedCar, DestroyedItShowsItsCopyWhosePiecesComeLooseWhenHitAndTheReusedCarIsWhole) {
  fracture::registerFractureComponents();
  makeStage();
  world_->setAssetsRoot(GAME_ASSETS_DIR);
  platform::SceneObject* templ = world_->templateNamed("CitySedanPreFractured");
  ASSERT_NE(templ, nullptr);
  SceneCollidable* carTempl = templ->getComponent<SceneCollidable>();
  ASSERT_NE(carTempl, nullptr) << "the component sits on the template's root, so the pool copies the whole car";
  SceneCollidable* car = startWithOneCar(*carTempl, {2, 2}, 1.0);
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(car->isPreFrac);
  ASSERT_TRUE(car->originalObject && car->preFracObject);
  EXPECT_TRUE(car->originalObject->activeInHierarchy());
  EXPECT_FALSE(car->preFracObject->activeSelf());
  const std::vector<fracture::UnfreezeFragment*> pieces = piecesOf(*car);
  ASSERT_GE(pieces.size(), 10u);
  ASSERT_LE(pieces.size(), 20u);
  std::vector<platform::Vec3> firstPositions;
  for (auto* piece : pieces) firstPositions.push_back(piece->transform().localPosition());

  frames(1);  // started: full health
  player->leftConstantLightDamage = {500, 500};
  platform::Collision hit;
  hit.object = player->leftConstantLight.get();
  car->onCollisionStay(hit);
  frames(1);
  ASSERT_TRUE(car->isDestroyed());
  EXPECT_FALSE(car->originalObject->activeSelf());
  EXPECT_TRUE(car->preFracObject->activeInHierarchy());
  for (auto* piece : pieces) EXPECT_TRUE(piece->isFrozen());
  frames(10);
  // Frozen pieces stay where they were made, whatever the destruction's push.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    EXPECT_LT((pieces[i]->transform().localPosition() - firstPositions[i]).magnitude(), 1e-4f);

  pieces.front()->onCollisionEnter(beamHit());
  for (auto* piece : pieces) EXPECT_FALSE(piece->isFrozen());
  std::vector<platform::Vec3> heldAt;
  for (auto* piece : pieces) heldAt.push_back(piece->transform().position());
  frames(20);
  int moved = 0;  // loose, the pieces fall and push one another apart
  for (std::size_t i = 0; i < pieces.size(); ++i) moved += (pieces[i]->transform().position() - heldAt[i]).magnitude() > 1e-3f;
  EXPECT_GT(moved, static_cast<int>(pieces.size()) / 2);

  // Back in the pool after its delay, out again at the next spawn: whole.
  frames(200);
  ASSERT_EQ(onlyCar(), car);
  EXPECT_FALSE(car->isDestroyed());
  EXPECT_EQ(car->currentHealth(), car->health);
  EXPECT_TRUE(car->originalObject->activeInHierarchy());
  EXPECT_FALSE(car->preFracObject->activeSelf());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_TRUE(pieces[i]->isFrozen());
    EXPECT_LT((pieces[i]->transform().localPosition() - firstPositions[i]).magnitude(), 1e-4f);
  }
}

}  // namespace
}  // namespace DefaultNamespace::test_support
