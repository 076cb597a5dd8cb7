// Reads the templates that later scenes use ahead of time, a few a frame, so the frame that
// switches to such a scene finds them made instead of reading them all at once. Templates live
// outside every scene: what this reads stays for the rest of the world's life, unchanged.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class TemplatePreloader final : public ComponentOf<TemplatePreloader> {
 public:
  // Scene names (assets/scenes/<name>.json) whose templates are read ahead, and the templates
  // those name in turn.
  std::vector<std::string> scenes;
  // Time a frame may spend on it; one step a frame is always taken.
  float millisecondsPerFrame = 2.0f;

  void declareFields(FieldVisitor& v) override {
    v.field("scenes", scenes);
    v.field("millisecondsPerFrame", millisecondsPerFrame);
  }
  void onStart() override;
  void onUpdate() override;

  // True once every template found is read (or was found missing or unreadable).
  bool finished() const { return started_ && pending_.empty(); }

 private:
  bool queueNamedIn(const std::string& path);
  void step();

  struct Step {
    enum class Kind { Template, Asset } kind;
    std::string name;
  };
  bool started_ = false;
  // Last in, first done: what a template names (its templates, and its texts that may name an
  // asset, for the asset preparers) is queued above it and done first, a step each.
  std::vector<Step> pending_;
  std::set<std::string> looked_, assetsLooked_;
};

}  // namespace platform
