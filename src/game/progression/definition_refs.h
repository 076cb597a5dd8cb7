// Non-owning references from equipment records to the definitions they were rolled from.
#pragma once

namespace DefaultNamespace::SO {
class EyeLaser;
class Body;
}  // namespace DefaultNamespace::SO

namespace DefaultNamespace {

using EyeLaserRef = const SO::EyeLaser*;
using BodyRef = const SO::Body*;

}  // namespace DefaultNamespace
