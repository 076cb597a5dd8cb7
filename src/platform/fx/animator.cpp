/*
 * Stores float parameters and finds them by a hash of their name. The name overloads compute the
 * id and pass it on, so both forms reach the same value. Failed writes change nothing and are
 * logged once per problem; reading an unknown parameter quietly gives 0.
 */
#include "platform/fx/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {

int32_t Animator::parameterId(std::string_view name) {
  // FNV-1a of the bytes of the name.
  uint32_t h = 2166136261u;
  // Unsigned arithmetic wraps at 32 bits; "a" gives 3826002220, returned as -468965076.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return static_cast<int32_t>(h);
}

void Animator::declareFields(FieldVisitor& v) { v.field("parameters", parameters); }

const AnimatorParameter* Animator::find(int32_t id) const {
  // The id cache is rebuilt when the parameter count differs from the one it was built for.
  if (idsFor_ != parameters.size()) {
    ids_.clear();
    for (const AnimatorParameter& p : parameters) ids_.push_back(parameterId(p.name));
    idsFor_ = parameters.size();
  }
  // ids_ runs parallel to parameters; with duplicate names the first entry wins.
  for (size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == id) return &parameters[i];
  return nullptr;
}

AnimatorParameter* Animator::find(int32_t id) {
  return const_cast<AnimatorParameter*>(static_cast<const Animator*>(this)->find(id));
}

void Animator::report(int32_t id, const std::string& text) {
  if (std::find(reported_.begin(), reported_.end(), id) != reported_.end()) return;
  reported_.push_back(id);
  log::warning(text, this);
}

void Animator::setFloat(std::string_view name, float value) {
  // Checked here so the warning can show the name, which an id cannot give back.
  if (!find(parameterId(name))) {
    report(parameterId(name), "Animator has no parameter '" + std::string(name) + "'; not set");
    return;
  }
  setFloat(parameterId(name), value);
}

void Animator::setFloat(int32_t id, float value) {
  AnimatorParameter* p = find(id);
  if (!p) {
    report(id, "Animator has no parameter with id " + std::to_string(id) + "; not set");
    return;
  }
  if (!std::isfinite(value)) {
    // The altered id keeps this warning's once-only record apart from the one for a missing
    // parameter.
    report(id ^ 0x5a5a5a5a, "Animator parameter '" + p->name + "' given " + std::to_string(value) + "; ignored");
    return;
  }
  p->value = value;
}

float Animator::getFloat(std::string_view name) const { return getFloat(parameterId(name)); }

float Animator::getFloat(int32_t id) const {
  const AnimatorParameter* p = find(id);
  return p ? p->value : 0.0f;
}

}  // namespace platform
