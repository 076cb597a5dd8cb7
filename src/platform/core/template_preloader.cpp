#include "platform/core/template_preloader.h"

#include <nlohmann/json.hpp>

#include <chrono>

#include "platform/core/asset_loaders.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

namespace platform {

namespace {

// The template names of every {"template": "Name"} reference in the data, in order, and every
// other text (a possible asset name). Walked with a stack of its own, so deep data cannot exhaust
// the call stack.
struct NamedIn {
  std::vector<std::string> templates, texts;
};
NamedIn namesIn(const nlohmann::json& data) {
  NamedIn named;
  std::vector<const nlohmann::json*> stack{&data};
  while (!stack.empty()) {
    const nlohmann::json* node = stack.back();
    stack.pop_back();
    if (node->is_object()) {
      if (auto it = node->find("template"); it != node->end() && it->is_string()) {
        named.templates.push_back(it->get<std::string>());
        continue;
      }
      for (const auto& item : node->items()) stack.push_back(&item.value());
    } else if (node->is_array()) {
      for (const auto& item : *node) stack.push_back(&item);
    } else if (node->is_string()) {
      named.texts.push_back(node->get<std::string>());
    }
  }
  return named;
}

}  // namespace

void TemplatePreloader::onStart() {
  started_ = true;
  for (const std::string& scene : scenes)
    if (paths::staysInside(scene)) queueNamedIn(paths::join(world().assetsRoot(), "scenes/" + scene + ".json"));
}

void TemplatePreloader::onUpdate() {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const std::chrono::duration<double, std::milli> budget(millisecondsPerFrame);
  do step();
  while (!pending_.empty() && Clock::now() - start < budget);
}

// Missing or unreadable files are passed over in silence (false): the scene that uses them
// reports them when it loads, as it would without this.
bool TemplatePreloader::queueNamedIn(const std::string& path) {
  std::optional<std::string> text = files::readText(path);
  if (!text) return false;
  nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
  if (data.is_discarded()) return false;
  NamedIn named = namesIn(data);
  for (std::string& asset : named.texts)
    if (!asset.empty() && assetsLooked_.insert(asset).second) pending_.push_back({Step::Kind::Asset, std::move(asset)});
  for (std::string& name : named.templates)
    if (!name.empty() && paths::staysInside(name) && !looked_.count(name) && !world().hasTemplate(name))
      pending_.push_back({Step::Kind::Template, std::move(name)});
  return true;
}

void TemplatePreloader::step() {
  if (pending_.empty()) return;
  const std::string name = pending_.back().name;
  if (pending_.back().kind == Step::Kind::Asset) {
    pending_.pop_back();
    AssetLoaders::global().prepare(world(), name);
    return;
  }
  if (world().hasTemplate(name)) {
    pending_.pop_back();
    return;
  }
  if (looked_.insert(name).second) {
    const size_t before = pending_.size();
    if (!queueNamedIn(paths::join(world().assetsRoot(), "templates/" + name + ".json"))) {
      pending_.pop_back();
      return;
    }
    // What this one names comes first, each in a step of its own.
    if (pending_.size() > before) return;
  }
  pending_.pop_back();
  world().templateNamed(name);
}

}  // namespace platform
