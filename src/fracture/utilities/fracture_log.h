// The fracture library's warning hook.
//
// The library logs one warning of its own ("Failed to find final triangle, exiting
// early."). Warnings go through this hook, a plain function pointer whose default sends them to
// the platform's warning log (platform::log::warning); a test or a tool may redirect them.
#pragma once

#include <string_view>

struct FractureLog {
  FractureLog() = delete;

  // Receives every warning of the library. nullptr restores the default sink.
  using Sink = void (*)(std::string_view message);

  static void SetWarningSink(Sink sink);
  static Sink GetWarningSink();
  static void Warning(std::string_view message);

  // The default sink: platform::log::warning.
  static void PlatformSink(std::string_view message);
  // A sink that writes the message and a newline to stderr.
  static void StderrSink(std::string_view message);
};
