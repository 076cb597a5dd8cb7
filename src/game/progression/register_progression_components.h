// Makes the progression's component and definition types known to scene data.
#pragma once

namespace DefaultNamespace {

void registerProgressionComponents();

}  // namespace DefaultNamespace
