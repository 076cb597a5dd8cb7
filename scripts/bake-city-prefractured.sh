#!/usr/bin/env bash
# Makes the pre-fractured copies of the city's cars and blocks with the authoring command:
# assets/templates/<Template>PreFractured.json (and its .meshes folder) from each intact
# <Template>.json, which stays as it is. The cars are pooled by the traffic, so their component
# and body go to the common parent (SetUpPooledPreFracture); the blocks keep the plain layout.
# Usage: scripts/bake-city-prefractured.sh [game_app]   (default: build/dev/src/app/game_app)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build/dev/src/app/game_app}"
assets="$root/assets"

# template : the destructible objects in it
bake() {
  local template="$1"; shift
  local method="$1"; shift
  local out="$assets/templates/${template}PreFractured.json"
  rm -rf "$out" "${out%.json}.meshes"
  local invokes=()
  for object in "$@"; do invokes+=(--invoke "$object:SceneCollidable:$method"); done
  "$app" --edit --assets "$assets" --seed 1 --template "$template" "${invokes[@]}" --write "$out"
}

for car in CitySedan CityVan CityTruck; do bake "$car" SetUpPooledPreFracture "$car"; done
bake CityBlockLow SetUpPreFracture Building
bake CityBlockTall SetUpPreFracture Building
bake CityBlockTwin SetUpPreFracture BuildingWest BuildingEast
bake CityBlockTower SetUpPreFracture Tower Annex
bake CityBlockShops SetUpPreFracture ShopA ShopB ShopC

# The library stores nothing in the folders the authoring empties: leave no empty ones behind.
if [[ -d "$assets/Prefabs" ]]; then find "$assets/Prefabs" -type d -empty -delete; fi
