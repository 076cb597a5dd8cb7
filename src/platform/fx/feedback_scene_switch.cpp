// The scene-switch entry: blocks UI input, fades the screen, then loads the scene. The block
// lasts until the old scene is gone, so a second press of the button that started the switch
// does nothing. A scene that is not there is refused before anything is blocked or faded.
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/ui_input_block.h"
#include "platform/core/world.h"
#include "platform/fx/effects_service.h"
#include "platform/fx/feedback_entry_actions.h"
#include "platform/fx/feedback_player.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

namespace platform::feedback_actions {

namespace {

// A scene is named, not a path: letters, digits, '_', '-', ' ' and '.', with folders by '/',
// never "..", an absolute path or a backslash.
bool plainSceneName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == ' ' || c == '.' || c == '/';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool startSceneSwitch(FeedbackEntryContext& ctx) {
  const SceneSwitchSettings& s = ctx.entry.sceneSwitch;
  World& world = ctx.player.world();
  if (!plainSceneName(s.scene)) {
    log::error(where(ctx) + "'" + s.scene + "' is not a scene name; the switch is refused", &ctx.player);
    return false;
  }
  const std::string path = paths::join(world.assetsRoot(), "scenes/" + s.scene + ".json");
  if (!files::exists(path)) {
    log::error(where(ctx) + "scene '" + s.scene + "' does not exist; the switch is refused", &ctx.player);
    return false;
  }
  ctx.run.inputHold = world.service<UiInputBlock>().hold("switch to scene '" + s.scene + "'");
  world.service<EffectsService>().overlay().fadeTo(s.fadeColor, static_cast<float>(ctx.run.duration));
  return true;
}

void finishSceneSwitch(FeedbackEntryContext& ctx, bool interrupted) {
  if (interrupted) {
    // Stopped before the end of the fade (the player went away): nothing is loaded, and the
    // screen comes back.
    ctx.run.inputHold.release();
    if (EffectsService* effects = ctx.player.world().findService<EffectsService>())
      effects->overlay().fadeOut(static_cast<float>(ctx.run.duration));
    return;
  }
  World& world = ctx.player.world();
  // The load happens at the end of the frame; input stays blocked until the old scene is gone.
  world.service<EffectsService>().keepUntilSceneUnloaded(std::move(ctx.run.inputHold));
  world.loadScene(ctx.entry.sceneSwitch.scene);
}

}  // namespace platform::feedback_actions
