// Keys and mouse buttons. The numbers are what scene data stores for a key field; they follow
// the long-standing character-code layout (letters are their lower-case codes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class Key : std::int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  Mouse0 = 323,  // left button
  Mouse1 = 324,  // right button
  Mouse2 = 325,  // middle button
};

inline constexpr int kKeySlots = 512;

inline bool isValidKey(Key key) {
  const auto v = static_cast<std::int32_t>(key);
  return v > 0 && v < kKeySlots;
}

// "Space", "LeftShift", "Q", "Alpha1", "Mouse0", ...; Key::None for an unknown name.
Key keyFromName(std::string_view name);
std::string keyName(Key key);

}  // namespace platform
