/*
 * Holds one process-wide sink in an atomic, so the sink can be replaced while other threads are
 * issuing warnings.
 */
#include "fracture/utilities/fracture_log.h"

#include <atomic>
#include <cstdio>

#include "platform/core/log.h"

namespace {
std::atomic<FractureLog::Sink> gSink{&FractureLog::PlatformSink};
}

void FractureLog::SetWarningSink(Sink sink) { gSink.store(sink ? sink : &PlatformSink); }

FractureLog::Sink FractureLog::GetWarningSink() { return gSink.load(); }

void FractureLog::Warning(std::string_view message) { gSink.load()(message); }

void FractureLog::PlatformSink(std::string_view message) { platform::log::warning(message); }

void FractureLog::StderrSink(std::string_view message) {
  // The precision limits the read to the view's length, since a string_view need not end in a
  // null.
  std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
}
