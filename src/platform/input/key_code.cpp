/*
 * Converts between key names and Key values. Letters and digits are computed from their offset in
 * the enum's consecutive runs, and the remaining keys come from one table searched in both
 * directions. The arithmetic relies on A to Z and Alpha0 to Alpha9 staying contiguous.
 */
#include "platform/input/key_code.h"

#include <array>
#include <utility>

namespace platform {

namespace {

// Order matters for keyName(), which takes the first entry with a matching key: "Return" and
// "Escape" must precede their aliases "Enter" and "Esc". Matching is case-sensitive.
constexpr std::array<std::pair<std::string_view, Key>, 22> kNamed{{
    {"None", Key::None},           {"Backspace", Key::Backspace},   {"Tab", Key::Tab},
    {"Return", Key::Return},       {"Escape", Key::Escape},         {"Space", Key::Space},
    {"Delete", Key::Delete},       {"UpArrow", Key::UpArrow},       {"DownArrow", Key::DownArrow},
    {"RightArrow", Key::RightArrow}, {"LeftArrow", Key::LeftArrow}, {"RightShift", Key::RightShift},
    {"LeftShift", Key::LeftShift}, {"RightControl", Key::RightControl}, {"LeftControl", Key::LeftControl},
    {"RightAlt", Key::RightAlt},   {"LeftAlt", Key::LeftAlt},       {"Mouse0", Key::Mouse0},
    {"Mouse1", Key::Mouse1},       {"Mouse2", Key::Mouse2},         {"Enter", Key::Return},
    {"Esc", Key::Escape},
}};

}  // namespace

Key keyFromName(std::string_view name) {
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // "q" becomes 'Q', offset 16, so 97 + 16 = 113, which is Key::Q.
    if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
    // "7" and "Alpha7" both give 48 + 7 = 55; keyName() writes that key as "Alpha7".
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Alpha0) + (c - '0'));
  }
  if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[5] - '0'));
  for (const auto& [text, key] : kNamed)
    if (text == name) return key;
  return Key::None;
}

std::string keyName(Key key) {
  const auto v = static_cast<int>(key);
  if (v >= static_cast<int>(Key::A) && v <= static_cast<int>(Key::Z))
    return std::string(1, static_cast<char>('A' + (v - static_cast<int>(Key::A))));
  if (v >= static_cast<int>(Key::Alpha0) && v <= static_cast<int>(Key::Alpha9))
    return "Alpha" + std::string(1, static_cast<char>('0' + (v - static_cast<int>(Key::Alpha0))));
  for (const auto& [text, k] : kNamed)
    if (k == key) return std::string(text);
  // A value with no name still gets readable text, such as "Key400" for 400.
  return "Key" + std::to_string(v);
}

}  // namespace platform
