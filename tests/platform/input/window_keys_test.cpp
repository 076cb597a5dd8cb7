/*
 * Checks the conversion from SDL key codes, mouse buttons and window pixels to the platform's own
 * keys and screen positions. Codes without a counterpart, such as SDLK_F1, must give Key::None.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>

#include "platform/input/window_keys.h"

using namespace platform;

TEST(WindowKeys, TheWindowsKeyCodesMapToOurKeys) {
  const std::pair<SDL_Keycode, Key> table[] = {
      {SDLK_q, Key::Q},           {SDLK_e, Key::E},         {SDLK_w, Key::W},
      {SDLK_a, Key::A},           {SDLK_s, Key::S},         {SDLK_d, Key::D},
      {SDLK_1, Key::Alpha1},      {SDLK_SPACE, Key::Space}, {SDLK_RETURN, Key::Return},
      {SDLK_ESCAPE, Key::Escape}, {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift},
      {SDLK_LCTRL, Key::LeftControl}, {SDLK_RALT, Key::RightAlt}, {SDLK_UP, Key::UpArrow},
      {SDLK_DOWN, Key::DownArrow}, {SDLK_LEFT, Key::LeftArrow}, {SDLK_RIGHT, Key::RightArrow},
      {SDLK_DELETE, Key::Delete}, {SDLK_F1, Key::None},     {SDLK_CAPSLOCK, Key::None},
  };
  for (const auto& [code, key] : table) EXPECT_EQ(keyFromWindowKeycode(code), key) << keyName(key);
  EXPECT_EQ(keyFromWindowMouseButton(SDL_BUTTON_LEFT), Key::Mouse0);
  EXPECT_EQ(keyFromWindowMouseButton(SDL_BUTTON_RIGHT), Key::Mouse1);
  EXPECT_EQ(keyFromWindowMouseButton(SDL_BUTTON_MIDDLE), Key::Mouse2);
  // A button number outside the three mapped ones is not an error; it reads as no key.
  EXPECT_EQ(keyFromWindowMouseButton(9), Key::None);
}

TEST(WindowKeys, WindowPixelsFlipToScreenPositions) {
  // Window y grows downwards and screen y upwards, so y becomes height minus y: 600 - 0 = 600 and
  // 600 - 600 = 0. x is unchanged.
  EXPECT_EQ(screenFromWindow({10, 0}, 600), Vec2(10, 600));
  EXPECT_EQ(screenFromWindow({10, 600}, 600), Vec2(10, 0));
}
