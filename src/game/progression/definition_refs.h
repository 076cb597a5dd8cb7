// Non-owning references from equipment records to the definitions they were rolled from.
#pragma once

#include "platform/core/def_ref.h"

namespace DefaultNamespace::SO {
class EyeLaser;
class Body;
}  // namespace DefaultNamespace::SO

namespace DefaultNamespace {

using EyeLaserRef = platform::DefRef<SO::EyeLaser>;
using BodyRef = platform::DefRef<SO::Body>;

}  // namespace DefaultNamespace
