// Everything of the math library in one include.
#pragma once

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/mat4.h"
#include "platform/math/quat.h"
#include "platform/math/scalar.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/math/vec4.h"
