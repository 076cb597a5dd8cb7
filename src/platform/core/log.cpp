/*
 * Sends log entries to stderr, to the active capture, or to both. info, warning and error go
 * through write, which holds gMutex while it records and prints, so lines from several threads do
 * not mix. Captures form a chain through previous_, with gCapture at its innermost end, so they
 * must be destroyed in the reverse order of their creation.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
// Background workers log too: one entry at a time, whole, into the capture active at that moment.
std::mutex gMutex;
LogCapture* gCapture = nullptr;
bool gEcho = true;

std::string contextName(const log::Context* context) { return context ? context->logContextName() : std::string(); }

const char* levelName(log::Level level) {
  switch (level) {
    case log::Level::Info: return "info";
    case log::Level::Warning: return "warning";
    case log::Level::Error: return "error";
  }
  return "?";
}
}  // namespace

namespace log {
void write(Level level, std::string_view text, const Context* context) {
  // The entry is built before the lock is taken: logContextName is virtual, and an override that
  // itself logs would deadlock on gMutex, which is not recursive.
  Entry entry{level, std::string(text), contextName(context)};
  std::lock_guard lock(gMutex);
  bool echo = gEcho;
  if (gCapture) {
    // An active capture's own echo setting replaces gEcho, so a capture made with the default
    // false silences stderr while it lives.
    echo = gCapture->echo_;
    gCapture->entries_.push_back(entry);
  }
  if (echo) {
    if (entry.context.empty())
      std::fprintf(stderr, "[%s] %s\n", levelName(level), entry.text.c_str());
    else
      std::fprintf(stderr, "[%s] %s (%s)\n", levelName(level), entry.text.c_str(), entry.context.c_str());
  }
}
void info(std::string_view text, const Context* context) { write(Level::Info, text, context); }
void warning(std::string_view text, const Context* context) { write(Level::Warning, text, context); }
void error(std::string_view text, const Context* context) { write(Level::Error, text, context); }
void setEcho(bool echo) {
  std::lock_guard lock(gMutex);
  gEcho = echo;
}
}  // namespace log

LogCapture::LogCapture(bool echo) : echo_(echo) {
  std::lock_guard lock(gMutex);
  previous_ = gCapture;
  gCapture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(gMutex);
  gCapture = previous_;
}

size_t LogCapture::count(log::Level level) const {
  size_t n = 0;
  for (const auto& e : entries_) n += e.level == level;
  return n;
}

size_t LogCapture::count(log::Level level, std::string_view part) const {
  size_t n = 0;
  for (const auto& e : entries_) n += e.level == level && e.text.find(part) != std::string::npos;
  return n;
}

bool LogCapture::contains(std::string_view part) const {
  for (const auto& e : entries_)
    if (e.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace platform
