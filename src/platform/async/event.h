// Events moved to the core (input, ui and async share them); this keeps old includes working.
#pragma once

#include "platform/core/event.h"
