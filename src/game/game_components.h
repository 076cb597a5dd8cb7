// Every component and definition type of the game, for the app and for tests that load scenes.
#pragma once

namespace game {

// Safe to call more than once.
void registerGameComponents();

}  // namespace game
