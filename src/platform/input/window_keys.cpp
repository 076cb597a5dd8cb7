/*
 * Translates window key codes and mouse buttons into Key values with fixed mappings and no state.
 * Anything unmapped becomes Key::None, which InputState ignores.
 */
#include "platform/input/window_keys.h"

namespace platform {

namespace {

constexpr std::int32_t kScancodeBit = 1 << 30;

Key keyFromScancode(std::int32_t scancode) {
  switch (scancode) {
    case 79: return Key::RightArrow;
    case 80: return Key::LeftArrow;
    case 81: return Key::DownArrow;
    case 82: return Key::UpArrow;
    case 224: return Key::LeftControl;
    case 225: return Key::LeftShift;
    case 226: return Key::LeftAlt;
    case 228: return Key::RightControl;
    case 229: return Key::RightShift;
    case 230: return Key::RightAlt;
    default: return Key::None;
  }
}

}  // namespace

Key keyFromWindowKeycode(std::int32_t keycode) {
  // Tested first, since the remaining bits are a scan code and not a character. Keycode 1073741903
  // is bit 30 plus 79, so it gives RightArrow.
  if (keycode & kScancodeBit) return keyFromScancode(keycode & ~kScancodeBit);
  // Key numbers letters and digits by these same character codes, so a cast is enough: 'a' is 97,
  // as is Key::A.
  if (keycode >= 'a' && keycode <= 'z') return static_cast<Key>(keycode);
  if (keycode >= '0' && keycode <= '9') return static_cast<Key>(keycode);
  switch (keycode) {
    case '\b': return Key::Backspace;
    case '\t': return Key::Tab;
    case '\r': return Key::Return;
    case 27: return Key::Escape;
    case ' ': return Key::Space;
    case 127: return Key::Delete;
    default: return Key::None;
  }
}

Key keyFromWindowMouseButton(int button) {
  switch (button) {
    case 1: return Key::Mouse0;
    // The middle and right buttons swap order between the two numberings.
    case 2: return Key::Mouse2;
    case 3: return Key::Mouse1;
    default: return Key::None;
  }
}

}  // namespace platform
