/*
 * Runs the game without a window, or runs the authoring command, and turns the outcome into an
 * exit code. A headless run configures the world, loads and reports the scene, then steps frames
 * itself or lets runAutoplay do it, with fallBackToMenu deciding after each frame whether to go
 * on. The authoring command loads a scene or copies a template, validates it, calls the handlers,
 * runs any frames asked for and writes the result last, so the file holds the effect of all of
 * them.
 */
#include "app/runner.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/autoplayer.h"
#include "app/generated_meshes.h"
#include "platform/core/handlers.h"
#include "platform/core/log.h"
#include "platform/core/scene_data.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/io/files.h"

namespace app {

namespace {
constexpr const char* kMenuScene = "menu";

// Processor time of the calling thread so far.
double threadProcessorSeconds() {
  // This clock advances only while the thread is running, so waiting and other threads' work are
  // left out. Only the difference between two readings is used.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One line per root object with its component types; long scenes are cut short.
void printRoots(platform::World& world) {
  constexpr size_t kMaxLines = 20;
  auto roots = world.rootObjects();
  for (size_t i = 0; i < roots.size() && i < kMaxLines; ++i) {
    std::string line = "  " + roots[i]->name + (roots[i]->activeSelf() ? "" : " (inactive)");
    std::string types;
    for (const auto& c : roots[i]->components()) types += (types.empty() ? "" : ", ") + c->typeName();
    if (!types.empty()) line += ": " + types;
    if (int n = roots[i]->transform().childCount()) line += " [" + std::to_string(n) + " children]";
    std::printf("%s\n", line.c_str());
  }
  if (roots.size() > kMaxLines) std::printf("  ... and %zu more root objects\n", roots.size() - kMaxLines);
}
}  // namespace

// Call this before loading: the assets folder decides where scenes are looked for, and the seed
// and the editing mode should already hold when components come to life. Editing and playing are
// set as opposites.
void configureWorld(platform::World& world, const Options& options) {
  if (!options.assetsRoot.empty()) world.setAssetsRoot(options.assetsRoot);
  world.random().setSeed(options.seed);
  world.setEditor(options.edit);
  world.setPlaying(!options.edit);
}

bool loadAndReport(platform::World& world, const Options& options) {
  // Only a failed boot scene is replaced by the menu; any other name ends the run. After a
  // fallback the report below names the scene really loaded, not the one asked for.
  if (!world.loadScene(options.scene)) {
    std::fprintf(stderr, "game_app: could not load scene '%s' from %s/scenes\n", options.scene.c_str(),
                 world.assetsRoot().c_str());
    // The game's own start goes on in the menu; a scene named on the command line is the caller's.
    if (options.scene != "boot" || !fallBackToMenu(world)) return false;
  }
  size_t components = 0;
  auto objects = world.objects();
  for (auto* o : objects) components += o->components().size();
  std::printf("game_app: loaded scene '%s': %zu objects, %zu components\n", world.sceneName().c_str(),
              objects.size(), components);
  printRoots(world);
  if (!options.inputPath.empty()) {
    // A bad script or step is reported and left out; the run goes on without it.
    std::vector<std::string> errors;
    platform::InputScript script = platform::InputScript::fromFile(options.inputPath, &errors);
    for (const std::string& e : errors) platform::log::error("game_app: " + e);
    std::printf("game_app: playing %zu scripted input steps from %s\n", script.size(), options.inputPath.c_str());
    world.service<platform::InputService>().play(std::move(script));
  }
  return true;
}

// True means the run can go on. It is called after every frame because a frame may have switched
// scenes, and returns at once while the last load succeeded.
bool fallBackToMenu(platform::World& world) {
  if (world.lastLoadSucceeded()) return true;
  // When the menu itself is what failed, loading it again would not help, so the run stops.
  if (world.sceneName() == kMenuScene) {
    std::fprintf(stderr, "game_app: the menu scene could not be loaded from %s/scenes; stopping\n", world.assetsRoot().c_str());
    return false;
  }
  platform::log::warning("game_app: scene '" + world.sceneName() + "' did not load; back to the menu");
  world.loadScene(kMenuScene);
  if (world.lastLoadSucceeded()) return true;
  std::fprintf(stderr, "game_app: the menu scene could not be loaded from %s/scenes; stopping\n", world.assetsRoot().c_str());
  return false;
}

void reportEnd(const platform::World& world) {
  std::printf("game_app: ran %lld frames, %.3f s of game time; scene '%s' with %zu objects at the end\n",
              static_cast<long long>(world.time().frameCount), static_cast<double>(world.time().time),
              world.sceneName().c_str(), world.objects().size());
}

int runAutoplay(platform::World& world, const Options& options) {
  // Without --frames the cap leaves room for a whole loop with a two-minute run.
  const int64_t cap = options.framesGiven ? options.frames : 20000;
  AutoPlayer player;
  using Clock = std::chrono::steady_clock;
  // The player finishes inside beforeFrame, so that frame is still run and recorded before the
  // loop ends.
  for (int64_t i = 0; i < cap && !player.finished(); ++i) {
    player.beforeFrame(world);
    // The clocks are read right around runFrame, which keeps the player's own work out of the
    // figures. The processor readings lie inside the wall-clock ones.
    const auto start = Clock::now();
    const double cpuStart = threadProcessorSeconds();
    world.runFrame(options.deltaTime);
    const double cpu = threadProcessorSeconds() - cpuStart;
    player.afterFrame(world, std::chrono::duration<double>(Clock::now() - start).count(), cpu);
    if (!fallBackToMenu(world)) return 1;
  }
  reportEnd(world);
  // Reaching the cap before the loop is complete gives exit code 1.
  return player.printSummary(world) ? 0 : 1;
}

int runHeadless(const Options& options) {
  platform::World world;
  configureWorld(world, options);
  std::printf("game_app: headless, scene '%s', %lld frames of %g s, seed %u\n", options.scene.c_str(),
              static_cast<long long>(options.frames), static_cast<double>(options.deltaTime), options.seed);
  if (!loadAndReport(world, options)) return 1;
  // From here runAutoplay has its own frame limit and decides the exit code.
  if (options.autoplay) return runAutoplay(world, options);
  for (int64_t i = 0; i < options.frames; ++i) {
    world.runFrame(options.deltaTime);
    if (!fallBackToMenu(world)) return 1;
  }
  reportEnd(world);
  return 0;
}

}  // namespace app

namespace app {

namespace {

// The authoring command on a template: a live copy of it is what the handlers change, and the
// copy's whole tree (a new parent made above it included) is what is written back.
platform::SceneObject* copyOfTemplate(platform::World& world, const std::string& name) {
  platform::SceneObject* templ = world.templateNamed(name);
  if (!templ) {
    std::fprintf(stderr, "game_app: no template '%s' in %s/templates\n", name.c_str(), world.assetsRoot().c_str());
    return nullptr;
  }
  return &world.instantiate(*templ);
}

// templateCopy chooses the form of output: null writes the world as a scene, otherwise only the
// copy's tree is written.
bool writeEdited(platform::World& world, const Options& options, platform::SceneObject* templateCopy) {
  int meshes = 0;
  // Must come before the scene is written: it points the holders at the new files, and the written
  // data has to carry those names. If it fails, no scene or template file is written.
  if (!storeGeneratedMeshes(world, options.writePath, meshes)) return false;
  if (meshes > 0) std::printf("game_app: stored %d generated meshes beside the file\n", meshes);
  if (templateCopy) {
    // Climbs from the copy to its topmost parent, so the tree is complete even if a handler put
    // the copy under something new.
    std::vector<platform::SceneObject*> roots{&templateCopy->transform().root().object()};
    if (!platform::files::writeAtomic(options.writePath, platform::writeSceneJson(world, roots))) return false;
    std::printf("game_app: wrote template '%s' to %s\n", options.templateName.c_str(), options.writePath.c_str());
    return true;
  }
  if (!world.writeScene(options.writePath)) return false;
  std::printf("game_app: wrote scene '%s' to %s\n", options.scene.c_str(), options.writePath.c_str());
  return true;
}

}  // namespace

int runEdit(const Options& options) {
  platform::World world;
  configureWorld(world, options);
  // A Ref rather than a plain pointer, because a handler or a frame may destroy the copy; it is
  // tested again before writing.
  platform::Ref<platform::SceneObject> templateCopy;
  if (!options.templateName.empty()) {
    templateCopy = copyOfTemplate(world, options.templateName);
    if (!templateCopy) return 1;
  } else if (!world.loadScene(options.scene)) {
    std::fprintf(stderr, "game_app: could not load scene '%s'\n", options.scene.c_str());
    return 1;
  }
  world.validateAll();
  int failures = 0;
  for (const std::string& call : options.invoke) {
    // For Door:Hinge:Open, a is 4 and b is 10, which gives Door, then 5 characters for Hinge, then
    // Open. parseOptions has made sure that both colons are there.
    size_t a = call.find(':'), b = call.find(':', a + 1);
    platform::HandlerBinding binding{world.find(call.substr(0, a)), call.substr(a + 1, b - a - 1), call.substr(b + 1)};
    bool ok = binding.invoke();
    std::printf("game_app: %s %s\n", call.c_str(), ok ? "done" : "failed");
    // A failed call stops neither the later calls nor the writing; it only turns the final exit
    // code into 1.
    failures += !ok;
  }
  for (int64_t i = 0; i < options.frames; ++i) world.runFrame(options.deltaTime);
  if (!options.writePath.empty()) {
    // With a scene the ref is empty from the start, which must not be taken for a lost copy, so
    // only a template run is tested.
    if (options.templateName.empty() ? false : !templateCopy) {
      std::fprintf(stderr, "game_app: the copy of template '%s' is gone; nothing written\n", options.templateName.c_str());
      return 1;
    }
    if (!writeEdited(world, options, templateCopy.get())) return 1;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace app
