/*
 * Gathers frame timings by scene and turns them into printable lines. Both add overloads go
 * through scene(), which finds or creates the scene's record, so the records stay in the order of
 * first entry. lines() walks them twice, first for the totals and then for the timed parts.
 */
#include "app/frame_report.h"

#include <cstdio>
#include <numeric>

#include "app/percentiles.h"

namespace app {

namespace {
// The member pointer picks one column of the parts, which is copied out because percentiles sorts
// its argument.
double medianMs(const std::vector<FrameParts>& parts, double FrameParts::*part) {
  std::vector<double> v;
  v.reserve(parts.size());
  for (const FrameParts& p : parts) v.push_back(p.*part);
  return percentiles(std::move(v)).median * 1e3;
}
}  // namespace

// The reference points into the vector and holds only until another new scene is appended, so
// callers use it at once and do not keep it.
FrameReport::Scene& FrameReport::scene(const std::string& name) {
  for (Scene& s : scenes_)
    if (s.name == name) return s;
  return scenes_.emplace_back(Scene{name, {}, {}, {}});
}

void FrameReport::add(const std::string& name, double frameSeconds, double cpuSeconds) {
  Scene& s = scene(name);
  s.frames.push_back(frameSeconds);
  s.cpu.push_back(cpuSeconds);
}

void FrameReport::add(const std::string& name, double frameSeconds, double cpuSeconds, const FrameParts& parts) {
  add(name, frameSeconds, cpuSeconds);
  scene(name).parts.push_back(parts);
}

std::vector<std::string> FrameReport::lines() const {
  std::vector<std::string> out;
  for (const Scene& s : scenes_) {
    // The rate is frames over total time, not a mean of rates: frames of 0.01 s and 0.03 s give 50
    // a second. A total of 0 prints as 0.
    const double total = std::accumulate(s.frames.begin(), s.frames.end(), 0.0);
    const Percentiles p = percentiles(s.frames);
    char line[320];
    std::snprintf(line, sizeof line,
                  "window frames: scene '%s' %zu frames at %.1f frames a second (frame ms median %.1f, p99 %.1f, max %.1f; "
                  "processor ms median %.1f)",
                  s.name.c_str(), s.frames.size(), total > 0.0 ? static_cast<double>(s.frames.size()) / total : 0.0,
                  p.median * 1e3, p.p99 * 1e3, p.max * 1e3, percentiles(s.cpu).median * 1e3);
    out.emplace_back(line);
  }
  for (const Scene& s : scenes_) {
    if (s.parts.empty()) continue;
    char line[320];
    std::snprintf(line, sizeof line,
                  "window frame parts: scene '%s' ms median: shadow %.1f, lit %.1f, resolve %.1f, rest %.1f, swap %.1f",
                  s.name.c_str(), medianMs(s.parts, &FrameParts::shadow), medianMs(s.parts, &FrameParts::lit),
                  medianMs(s.parts, &FrameParts::resolve), medianMs(s.parts, &FrameParts::rest),
                  medianMs(s.parts, &FrameParts::swap));
    out.emplace_back(line);
  }
  return out;
}

}  // namespace app
