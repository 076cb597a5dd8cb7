// Registers the menu's and the gacha's components and handlers.
#pragma once

namespace DefaultNamespace {

void registerMenuComponents();

}  // namespace DefaultNamespace
