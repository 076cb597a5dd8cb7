// The world's effects, advanced once a frame in the Effects phase: playing feedback players,
// floating texts, particle effects, camera shakes and the screen cover; then everything visible
// is handed to the drawing (EffectsDrawing) as billboards, texts and the cover.
#pragma once

#include <vector>

#include "platform/core/ui_input_block.h"
#include "platform/core/world_service.h"
#include "platform/fx/camera_shake.h"
#include "platform/fx/live_list.h"
#include "platform/fx/screen_overlay.h"

namespace platform {

class World;
class FeedbackPlayer;
class FloatingTextSpawner;
class ParticleEffect;

class EffectsService : public WorldService {
 public:
  // Makes the UI service before the effects' drawing, so the screen cover is drawn over the UI.
  explicit EffectsService(World& world);

  void phase(FramePhase phase, float deltaTime) override;
  void onSceneUnloaded() override;

  void addPlaying(FeedbackPlayer& player) { players_.add(&player); }
  void removePlaying(FeedbackPlayer& player) { players_.remove(&player); }
  void addSpawner(FloatingTextSpawner& spawner) { spawners_.add(&spawner); }
  void removeSpawner(FloatingTextSpawner& spawner) { spawners_.remove(&spawner); }
  void addParticles(ParticleEffect& effect) { particles_.add(&effect); }
  void removeParticles(ParticleEffect& effect) { particles_.remove(&effect); }

  // A scene switch's input block that must last until the old scene is gone.
  void keepUntilSceneUnloaded(UiInputBlock::Hold hold) { untilUnload_.push_back(std::move(hold)); }

  CameraShakes& shakes() { return shakes_; }
  ScreenOverlay& overlay() { return overlay_; }
  size_t playingCount() const { return players_.size(); }

  // The simulation and batching alone, for code (and benchmarks) that drive frames themselves.
  void advance(float deltaTime);

 private:
  World& world_;
  LiveList<FeedbackPlayer> players_;
  LiveList<FloatingTextSpawner> spawners_;
  LiveList<ParticleEffect> particles_;
  CameraShakes shakes_;
  ScreenOverlay overlay_;
  std::vector<UiInputBlock::Hold> untilUnload_;
};

}  // namespace platform
