/*
 * Reads the fixed mesh layout with a forward-only cursor, appending the numbers straight to the
 * vectors of a MeshFileData. Each reading step returns false at the first mismatch, and
 * readMeshFileQuickly turns that into nullopt, so a half-filled result never reaches the caller.
 * Keys must come in the written order.
 */
#include "platform/render/mesh_file_reader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Points into the caller's text, which must outlive it. A failed call may already have moved p_
// (key can read the string and then miss the colon), so callers give up instead of trying another
// reading.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  void skipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool take(char c) {
    skipSpace();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool peek(char c) {
    skipSpace();
    return p_ < end_ && *p_ == c;
  }
  bool atEnd() {
    skipSpace();
    return p_ == end_;
  }
  // A string without escapes (anything else is left to the general reader).
  bool string(std::string& out) {
    if (!take('"')) return false;
    const char* start = p_;
    while (p_ < end_ && *p_ != '"') {
      // The cast keeps UTF-8 bytes above 0x7F from counting as negative, and so as control
      // characters, where char is signed.
      if (*p_ == '\\' || static_cast<unsigned char>(*p_) < 0x20) return false;
      ++p_;
    }
    if (p_ == end_) return false;
    out.assign(start, p_);
    ++p_;
    return true;
  }
  bool key(std::string_view name) {
    std::string k;
    return string(k) && k == name && take(':');
  }
  bool number(double& out) {
    skipSpace();
    // JSON numbers only: the number reader would also take "nan" or "inf".
    if (p_ == end_ || !(*p_ == '-' || (*p_ >= '0' && *p_ <= '9'))) return false;
    auto [next, ec] = std::from_chars(p_, end_, out);
    if (ec != std::errc() || next == p_) return false;
    p_ = next;
    return true;
  }
  bool index(uint32_t& out) {
    skipSpace();
    // An unsigned target takes no minus sign, so "-1" fails. "1.5" reads as 1 and the list then
    // fails at the point.
    auto [next, ec] = std::from_chars(p_, end_, out);
    if (ec != std::errc() || next == p_) return false;
    p_ = next;
    return true;
  }

 private:
  const char* p_;
  const char* end_;
};

// "[a, b, ...]" read by `item` one element at a time.
template <class Item>
bool list(Cursor& c, Item&& item) {
  if (!c.take('[')) return false;
  // "[]" is a valid empty list, but "[1,]" fails, since an item must follow each comma.
  if (c.take(']')) return true;
  do {
    if (!item()) return false;
  } while (c.take(','));
  return c.take(']');
}

}  // namespace

std::optional<MeshFileData> readMeshFileQuickly(std::string_view text) {
  Cursor c(text);
  MeshFileData data;
  if (!c.take('{') || !c.key("name") || !c.string(data.name) || !c.take(',') || !c.key("vertices")) return std::nullopt;
  data.vertices.reserve(text.size() / 12);
  const bool verticesRead = list(c, [&] {
    double v = 0.0;
    if (!c.number(v)) return false;
    // Out of float range: the general reader decides what that is.
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    data.vertices.push_back(static_cast<float>(v));
    return true;
  });
  if (!verticesRead || !c.take(',') || !c.key("subMeshes")) return std::nullopt;
  const bool subMeshesRead = list(c, [&] {
    // The reference stays valid because the inner list grows only this index list, not subMeshes.
    std::vector<uint32_t>& indices = data.subMeshes.emplace_back();
    return list(c, [&] {
      uint32_t i = 0;
      if (!c.index(i)) return false;
      indices.push_back(i);
      return true;
    });
  });
  if (!subMeshesRead || !c.take('}') || !c.atEnd()) return std::nullopt;
  return data;
}

}  // namespace platform
