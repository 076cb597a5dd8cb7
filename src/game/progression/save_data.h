// The player's progress, which is also the save file's document.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/progression/player_equipment.h"
#include "platform/core/field_visitor.h"

namespace DefaultNamespace {

struct SaveData {
  struct GameSettings {
    bool isMusicOn = false;
    bool isSoundOn = false;
    bool isVibrationOn = false;
    bool isFlashingOn = false;

    GameSettings() = default;
    GameSettings(bool isMusicOn_, bool isSoundOn_, bool isVibrationOn_, bool isFlashingOn_)
        : isMusicOn(isMusicOn_), isSoundOn(isSoundOn_), isVibrationOn(isVibrationOn_), isFlashingOn(isFlashingOn_) {}
    bool operator==(const GameSettings&) const = default;

    void declareFields(platform::FieldVisitor& v) {
      v.field("isMusicOn", isMusicOn);
      v.field("isSoundOn", isSoundOn);
      v.field("isVibrationOn", isVibrationOn);
      v.field("isFlashingOn", isFlashingOn);
    }
  };

  GameSettings gameSettings;
  std::int32_t coin = 0;
  PlayerEquipment playerEquipment;
  // One list serves both eyes; the records are shared objects.
  std::vector<std::shared_ptr<EyeLaserInfo>> allEyeLasersInInventory;
  std::vector<BodyInfo> allBodiesInInventory;
  float totalScore = 0.0f;

  SaveData() = default;
  // The progress of a new game with these settings, rolled from the game-flow object's defaults.
  explicit SaveData(GameSettings settings);

  // The document's keys, in this order.
  void declareFields(platform::FieldVisitor& v) {
    v.field("gameSettings", gameSettings);
    v.field("coin", coin);
    v.field("playerEquipment", playerEquipment);
    v.field("allEyeLasersInInventory", allEyeLasersInInventory);
    v.field("allBodiesInInventory", allBodiesInInventory);
    v.field("totalScore", totalScore);
  }

  // Adds to the balance, saturating at the ends of int32 instead of overflowing.
  void AddCoin(int addCoin);
  void AddToAllEyeLasersInInventory(std::shared_ptr<EyeLaserInfo> info);
  void AddToAllBodiesInInventory(const BodyInfo& info);

  // Writes this progress whole as the save file (atomically). False, with the error logged, when
  // the folder or the file cannot be written; the progress in memory is unchanged either way.
  // Waits for the saves queued before it (SaveStateInBackground).
  bool SaveState() const;
  // The same without waiting for the disk: the progress is turned into text now and written by
  // the save worker (save_writer.h) after the saves before it; a failure is logged when it
  // happens. Every save queued is written before the game-flow object goes or the process ends.
  void SaveStateInBackground() const;
  // Reads the save file, once the saves queued before are written. Empty, with the error logged,
  // when it cannot be read or is not a document this game writes.
  static std::optional<SaveData> LoadState(std::string* why = nullptr);
  // The same for a given file (the start-up also tries FallbackSaveFilePath()).
  static std::optional<SaveData> LoadStateFrom(const std::string& file, std::string* why = nullptr);

  // The save folder: the persistent data folder followed by "/SaveData/". Evaluated at each call
  // so that an overridden data folder (tests) takes effect.
  static std::string SavePath();
  static std::string SaveFilePath();
  // Where the progress is saved while SaveFilePath() holds a refused file that could not be set aside.
  static std::string FallbackSaveFilePath();
};

inline constexpr const char* kSaveFileName = "CurrentSaveData.json";

}  // namespace DefaultNamespace
