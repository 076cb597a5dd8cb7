/*
 * Opens a window for each test, draws a world into it through a fresh GL backend and returns the
 * last frame as a picture. SetUp has to succeed before run() is called, since run() uses the
 * window's size and context. The backend belongs to the renderer during run(), and gl_ only
 * borrows it for that time.
 */
#include "screenshot/render/screen_fixture.h"

#include <cstdlib>

#include "platform/io/files.h"
#include "platform/register_components.h"
#include "platform/render/png_file.h"

namespace screenshots {

void ScreenTest::SetUp() {
  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY is treated like an unset one.
  if (!display || !*display) GTEST_SKIP() << "no display: screenshot tests run under xvfb-run";
  std::string problem;
  window_ = app::Window::open("screenshot test", kWidth, kHeight, problem);
  if (!window_) GTEST_SKIP() << "no window: " << problem;
  platform::registerPlatformComponents();
}

void ScreenTest::TearDown() { window_.reset(); }

Picture ScreenTest::run(platform::World& world, int frames,
                        const std::function<void(int frame, platform::GlRenderer&)>& betweenFrames) {
  std::string problem;
  auto gl = platform::GlRenderer::create(problem);
  // ASSERT needs a function returning void, so the failure is recorded here and an empty picture
  // is returned; the caller must not read pixels from it.
  EXPECT_NE(gl, nullptr) << problem;
  if (!gl) return {};
  gl_ = gl.get();
  auto& renderer = world.service<platform::Renderer>();
  renderer.setViewport(window_->drawableSize());
  renderer.setBackend(std::move(gl));
  for (int i = 0; i < frames; ++i) {
    world.runFrame(0.02f);
    if (betweenFrames) betweenFrames(i, *gl_);
  }
  Picture p{static_cast<int>(renderer.viewport().x), static_cast<int>(renderer.viewport().y), 3, {}};
  // Pixels are read before the swap, after which the back buffer is undefined.
  p.bytes = gl_->readPixels(p.width, p.height);
  window_->swap();
  renderer.setBackend(nullptr);  // the GL objects go while the context is current
  gl_ = nullptr;
  return p;
}

std::string ScreenTest::save(const Picture& picture, const std::string& name) const {
  const std::string folder = SCREENSHOT_DIR;
  platform::files::createDirectories(folder);
  const std::string path = folder + "/" + name + ".png";
  EXPECT_TRUE(platform::writePngBottomUp(path, picture.width, picture.height, picture.bytes, picture.channels)) << path;
  std::printf("screenshot: %s\n", path.c_str());
  return path;
}

platform::Vec3 pixelOf(platform::World& world, platform::Vec3 point) {
  auto& renderer = world.service<platform::Renderer>();
  return platform::worldToScreenPoint(renderer.currentView(), point, renderer.viewport());
}

}  // namespace screenshots
