// The log: info, warning (with an optional context object) and error. Tests capture it. Any
// thread may write to it; a capture's entries are read once the threads that log have finished.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace log {

enum class Level { Info, Warning, Error };

// What an entry can name as its context (scene objects and components are contexts). The log
// knows nothing else of them, so it builds below the core.
class Context {
 public:
  // The name the entry shows, or "" for none.
  virtual std::string logContextName() const { return {}; }

 protected:
  ~Context() = default;
};

struct Entry {
  Level level;
  std::string text;
  // The name of the context object (a scene object, or a component's object), or "".
  std::string context;
};

void info(std::string_view text, const Context* context = nullptr);
void warning(std::string_view text, const Context* context = nullptr);
void error(std::string_view text, const Context* context = nullptr);
void write(Level level, std::string_view text, const Context* context = nullptr);
// Whether entries go to stderr when no capture is active (on by default).
void setEcho(bool echo);

}  // namespace log

// Records every log entry while it lives (nested captures: the innermost records). With
// `echo` the entries are also printed.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<log::Entry>& entries() const { return entries_; }
  size_t count(log::Level level) const;
  // Entries of the level whose text contains `part`.
  size_t count(log::Level level, std::string_view part) const;
  bool contains(std::string_view part) const;
  void clear() { entries_.clear(); }

 private:
  friend void log::write(log::Level, std::string_view, const log::Context*);
  std::vector<log::Entry> entries_;
  LogCapture* previous_ = nullptr;
  bool echo_;
};

}  // namespace platform
