// Numbers between declared fields and JSON: one integer reader, one float range check and one
// shortest-float writer for every JSON codec of the platform and the game.
#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace platform {

// The double to write for f: the shortest decimal of f when it reads back as f, else f widened
// exactly, so the text reads back as the very same float (0.1 rather than 0.10000000149011612).
// Non-finite values, which JSON cannot hold, become 0 or the largest finite float of their sign.
double floatForJson(float f);
// The float a JSON number stands for; empty when it lies outside the float range.
std::optional<float> floatFromJson(double d);

// The int64 an integral double stands for; empty when it is not integral or beyond int64.
std::optional<std::int64_t> integerFromDouble(double d);

// The integer a JSON value holds: an integer token within int64, or, when integralFloats is set,
// a number token with an integral value within int64 (4.0, 1e3). Empty for anything else.
template <class Json>
std::optional<std::int64_t> integerFromJson(const Json& n, bool integralFloats) {
  if (n.is_number_unsigned()) {
    const std::uint64_t u = n.template get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (n.is_number_integer()) return n.template get<std::int64_t>();
  if (integralFloats && n.is_number_float()) return integerFromDouble(n.template get<double>());
  return std::nullopt;
}

}  // namespace platform
