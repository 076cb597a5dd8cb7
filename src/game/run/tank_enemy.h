// A tank of the waves: its turret follows the character, and while the character is within the
// attack range it hits each time its attack timer has run out.
#pragma once

#include "game/progression/value_range.h"
#include "game/run/run_widgets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

namespace DefaultNamespace {

class TankEnemy : public platform::ComponentOf<TankEnemy> {
 public:
  ValueRange speedRange;
  ValueRange damageRange;
  double attackInterval = 0.0;
  float attackRange = 0.0f;
  platform::TransformRef turret;
  platform::Ref<RunWidgets::FeedbackPlayer> shootFeedback;

  void declareFields(platform::FieldVisitor& v) override;
  void onCreate() override;
  void onUpdate() override;

  // ---- read-outs for tests ----
  float speed() const { return _speed; }
  double attackTimer() const { return _attackTimer; }

 private:
  float _speed = 0.0f;
  double _attackTimer = 0.0;
  bool _warnedNoPlayer = false;
};

}  // namespace DefaultNamespace
