// Registers the fracture library's components and their editing commands and handlers.
#pragma once

namespace fracture {

void registerFractureComponents();

}  // namespace fracture
