#include "game/progression/save_data.h"

#include <utility>

#include "game/progression/coin_math.h"

namespace DefaultNamespace {

void SaveData::AddCoin(int addCoin) { coin = saturatingAdd(coin, addCoin); }

void SaveData::AddToAllEyeLasersInInventory(std::shared_ptr<EyeLaserInfo> info) {
  allEyeLasersInInventory.push_back(std::move(info));
}

void SaveData::AddToAllBodiesInInventory(const BodyInfo& info) { allBodiesInInventory.push_back(info); }

}  // namespace DefaultNamespace
