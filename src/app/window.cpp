/*
 * Owns an SDL window together with its OpenGL context. Window::open builds both step by step into
 * an Impl, so whichever step fails, the Impl's destructor releases what was made so far. The
 * caller then repeats pumpEvents, drawing and swap each frame, and must drop its GL objects before
 * the Window goes.
 */
#include "app/window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "app/window_events.h"

namespace app {

// Null members mean not made yet, so the destructor copes with a half-finished open. The context
// goes before its window, and SDL_Quit comes last because both deletions need SDL running.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  WindowGeometry geometry() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    return {{static_cast<float>(w), static_cast<float>(h)}, {static_cast<float>(dw), static_cast<float>(dh)}};
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string& problem) {
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    problem = std::string("cannot start the video system: ") + SDL_GetError();
    // No Impl exists yet, so no destructor would do this shutdown.
    SDL_Quit();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // SDL applies these attributes when it creates the window and the context, so they have to be
  // set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    problem = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    problem = std::string("cannot make a GL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  SDL_GL_SetSwapInterval(1);  // with vsync where there is one
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// Each event is fed before the && with open, so events queued after a close still reach the input,
// and one false holds for the whole batch.
bool Window::pumpEvents(platform::InputService& input) {
  bool open = true;
  const WindowGeometry geometry = impl_->geometry();
  SDL_Event e;
  while (SDL_PollEvent(&e)) open = feedWindowEvent(e, geometry, input) && open;
  return open;
}

platform::Vec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::swap() { SDL_GL_SwapWindow(impl_->window); }

}  // namespace app
