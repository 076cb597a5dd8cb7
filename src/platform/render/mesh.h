// The mesh type moved to the core (physics, render and fracture share it); this keeps old includes working.
#pragma once

#include "platform/core/mesh.h"
