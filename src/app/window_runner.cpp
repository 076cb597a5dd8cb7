/*
 * Plays a scene in a window in real time and returns an exit code. runWindowed opens the window
 * and the GL renderer first, and returns no value if either fails, before a world exists. It then
 * hands the drawing backends to the world's services, loads the scene and loops through events,
 * autoplayer, frame, optional read-back, swap and timing. The backends live in the window's
 * context, so they are taken down before the world and the window go.
 */
#include "app/window_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/autoplayer.h"
#include "app/frame_report.h"
#include "app/runner.h"
#include "app/window.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/fx/effects_service.h"
#include "platform/input/input_service.h"
#include "platform/render/effects_drawing.h"
#include "platform/render/gl/effects_gl_backend.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/ui/gl/ui_gl_backend.h"
#include "platform/ui/ui_service.h"

namespace app {

namespace {
constexpr const char* kTitle = "Eye-beam city";
// A size in window points; on a scaled display the drawable has more pixels, so the viewport is
// set from drawableSize() instead.
constexpr int kWidth = 1280, kHeight = 720;
using Clock = std::chrono::steady_clock;

// A variable that is set but empty counts as not set.
bool set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// The colour buffer of a frame just drawn, read before it is swapped away.
struct Picture {
  // Rows in rgb run bottom up, the order in which GL reads them and writePngBottomUp takes them.
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

Picture readBack(const platform::GlRenderer& gl, platform::Vec2 size) {
  Picture p{static_cast<int>(size.x), static_cast<int>(size.y), {}};
  p.rgb = gl.readPixels(p.width, p.height);
  return p;
}

// Processor time of every thread of the program so far (the software driver's too).
double processorSeconds() {
  // The clock adds up all threads, so the difference over a frame can exceed its wall time: two
  // threads busy for 10 ms give 20 ms.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool writeScreenshot(const Picture& p, const std::string& path) {
  if (!platform::writePngBottomUp(path, p.width, p.height, p.rgb)) return false;
  std::printf("game_app: wrote a %dx%d screenshot to %s\n", p.width, p.height, path.c_str());
  return true;
}
}  // namespace

// Looks at the environment only; Window::open can still fail afterwards, and runWindowed then
// returns nothing.
bool displayAvailable() { return set("DISPLAY") || set("WAYLAND_DISPLAY"); }

std::optional<int> runWindowed(const Options& options) {
  std::string problem;
  auto window = Window::open(kTitle, kWidth, kHeight, problem);
  if (!window) {
    platform::log::warning("game_app: no window (" + problem + "), running headless");
    return std::nullopt;
  }
  auto gl = platform::GlRenderer::create(problem);
  if (!gl) {
    platform::log::warning("game_app: no drawing (" + problem + "), running headless");
    return std::nullopt;
  }
  // Ownership moves to the renderer below and leaves gl null, so the loop works through this plain
  // pointer. It must not be used once the renderer's backend has been reset at the end.
  platform::GlRenderer* glView = gl.get();
  gl->setPassTiming(options.passTimes);

  int exitCode = 0;
  {
    // The inner block ends the world before the window, while the context still exists.
    platform::World world;
    configureWorld(world, options);
    // Two launches should not roll the same gacha; --seed keeps a run repeatable.
    if (!options.seedGiven)
      world.random().setSeed(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    auto& renderer = world.service<platform::Renderer>();
    renderer.setViewport(window->drawableSize());
    renderer.setBackend(std::move(gl));
    // The UI draws over the 3D frame; without its shader the game still runs, undrawn widgets and all.
    auto& ui = world.service<platform::UiService>();
    if (auto uiGl = platform::UiGlBackend::create(problem)) ui.setBackend(std::move(uiGl));
    else platform::log::warning("game_app: no UI drawing (" + problem + ")");
    // Particles after the meshes, the fade and flash cover over the UI.
    world.service<platform::EffectsService>();
    auto& effects = world.service<platform::EffectsDrawing>();
    if (!platform::attachEffectsBackend(*glView, effects, problem))
      platform::log::warning("game_app: no effects drawing (" + problem + ")");
    std::printf("game_app: window, scene '%s'%s\n", options.scene.c_str(),
                options.framesGiven ? (", " + std::to_string(options.frames) + " frames").c_str() : "");
    if (!loadAndReport(world, options)) {
      exitCode = 1;
    } else {
      auto& input = world.service<platform::InputService>();
      auto last = Clock::now();
      AutoPlayer autoPlayer;
      int64_t drawn = 0;
      const auto firstFrame = Clock::now();
      Picture picture;
      FrameReport report;
      auto frameBegan = firstFrame;
      double processorBefore = processorSeconds();
      // Without a frame count only a break ends the loop: a closed window, Escape, a finished
      // autoplayer or a menu that cannot be loaded.
      for (int64_t frame = 0; !options.framesGiven || frame < options.frames; ++frame) {
        if (!window->pumpEvents(input)) break;
        if (options.autoplay) {
          if (autoPlayer.finished()) break;
          autoPlayer.beforeFrame(world);
        }
        const auto now = Clock::now();
        // The world caps a long frame itself; the first frame gets the nominal frame time.
        float dt = std::chrono::duration<float>(now - last).count();
        // last was taken just before the loop, so the first measured step would be close to zero
        // and says nothing about the frame rate. A later step of zero is replaced as well.
        if (frame == 0 || !(dt > 0.0f)) dt = options.deltaTime;
        last = now;
        renderer.setViewport(window->drawableSize());
        const auto frameStart = Clock::now();
        world.runFrame(dt);
        // This break skips the swap, so the failed frame is neither shown nor counted, but the
        // closing reports still run.
        if (!fallBackToMenu(world)) {
          exitCode = 1;
          break;
        }
        if (options.autoplay) autoPlayer.afterFrame(world, std::chrono::duration<double>(Clock::now() - frameStart).count());
        // With a frame count only the last frame is read back; else every one, as any may be last.
        const bool lastFrame = options.framesGiven && frame + 1 == options.frames;
        if (!options.screenshotPath.empty() && (lastFrame || !options.framesGiven))
          picture = readBack(*glView, renderer.viewport());
        // Comes before beforeSwap is taken, so the time it needs counts towards rest and not
        // towards swap.
        if (options.passTimes) glView->finish();
        const auto beforeSwap = Clock::now();
        window->swap();
        ++drawn;
        const auto frameEnded = Clock::now();
        const double frameSeconds = std::chrono::duration<double>(frameEnded - frameBegan).count();
        const double processorNow = processorSeconds(), processor = processorNow - processorBefore;
        processorBefore = processorNow;
        if (options.passTimes) {
          const auto passes = glView->lastPassTimes();
          FrameParts parts{passes.shadow, passes.lit, passes.resolve, 0.0,
                           std::chrono::duration<double>(frameEnded - beforeSwap).count()};
          // What the frame took beyond the passes and the swap: 16 ms with shadow 2, lit 6,
          // resolve 1 and swap 4 leaves 3 ms. The floor of zero covers parts that add up to more
          // than the frame.
          parts.rest = std::max(0.0, frameSeconds - parts.shadow - parts.lit - parts.resolve - parts.swap);
          report.add(world.sceneName(), frameSeconds, processor, parts);
        } else {
          report.add(world.sceneName(), frameSeconds, processor);
        }
        // The next frame is timed from where this one ended, so event handling is included and no
        // time is lost between frames.
        frameBegan = frameEnded;
      }
      reportEnd(world);
      for (const std::string& line : report.lines()) std::printf("game_app: %s\n", line.c_str());
      const double wall = std::chrono::duration<double>(Clock::now() - firstFrame).count();
      if (wall > 0.0) std::printf("game_app: %lld frames drawn at %.1f frames a second\n", static_cast<long long>(drawn), static_cast<double>(drawn) / wall);
      if (options.autoplay && !autoPlayer.printSummary(world)) exitCode = 1;
      if (!options.screenshotPath.empty() && !writeScreenshot(picture, options.screenshotPath)) exitCode = 1;
    }
    // The GL objects go while the context is still current.
    platform::detachEffectsBackend(*glView, effects);
    ui.setBackend(nullptr);
    renderer.setBackend(nullptr);
  }
  return exitCode;
}

}  // namespace app
