#include "game/progression/save_document.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "game/progression/float_json.h"
#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"

namespace DefaultNamespace {
namespace {

using Json = nlohmann::ordered_json;

// ---- writing ----

Json number(float f) { return Json(floatForJson(f)); }

template <class Ref>
Json definitionKey(const Ref& def) {
  return def ? Json(def->key()) : Json(nullptr);
}

Json rangeJson(const ValueRange& r) {
  Json j = Json::object();
  j["min"] = number(r.min);
  j["max"] = number(r.max);
  return j;
}

Json laserJson(const EyeLaserInfo* infoOrNull) {
  static const EyeLaserInfo kEmpty{};
  const EyeLaserInfo& l = infoOrNull ? *infoOrNull : kEmpty;
  Json j = Json::object();
  j["laserSo"] = definitionKey(l.laserSo);
  j["rotateSpeedLevel"] = l.rotateSpeedLevel;
  j["rotateSpeed"] = number(l.rotateSpeed);
  j["damageLevel"] = l.damageLevel;
  j["damage"] = rangeJson(l.damage);
  j["burnProbabilityLevel"] = l.burnProbabilityLevel;
  j["burnProbability"] = number(l.burnProbability);
  j["burnDamageLevel"] = l.burnDamageLevel;
  j["burnDamage"] = number(l.burnDamage);
  j["burnRadiusLevel"] = l.burnRadiusLevel;
  j["burnRadius"] = number(l.burnRadius);
  j["lengthLimitLevel"] = l.lengthLimitLevel;
  j["lengthLimit"] = number(l.lengthLimit);
  return j;
}

Json bodyJson(const BodyInfo& b) {
  Json j = Json::object();
  j["bodySo"] = definitionKey(b.bodySo);
  j["impactDamageLevel"] = b.impactDamageLevel;
  j["impactDamage"] = number(b.impactDamage);
  j["healthLevel"] = b.healthLevel;
  j["health"] = number(b.health);
  j["damageToHealthRatioLevel"] = b.damageToHealthRatioLevel;
  j["damageToHealthRatio"] = number(b.damageToHealthRatio);
  j["naturalBloodLossSpeedLevel"] = b.naturalBloodLossSpeedLevel;
  j["naturalBloodLossSpeed"] = number(b.naturalBloodLossSpeed);
  j["lightCoinAbsorbRadiusLevel"] = b.lightCoinAbsorbRadiusLevel;
  j["lightCoinAbsorbRadius"] = number(b.lightCoinAbsorbRadius);
  j["speedLevel"] = b.speedLevel;
  j["speed"] = number(b.speed);
  j["accelerationLevel"] = b.accelerationLevel;
  j["acceleration"] = number(b.acceleration);
  return j;
}

// ---- reading ----

// Walks one JSON object; the first hard problem stops the whole read.
class ObjectReader {
 public:
  ObjectReader(const Json& object, std::string path, SaveReadResult& result)
      : object_(object), path_(std::move(path)), result_(result) {}

  bool failed() const { return !result_.error.empty(); }

  void flag(const char* key, bool& out) {
    if (const Json* v = find(key)) {
      if (v->is_boolean()) out = v->get<bool>();
      else fail(key, "expected true or false");
    }
  }

  void int32(const char* key, std::int32_t& out, std::int64_t lowest = std::numeric_limits<std::int32_t>::min()) {
    const Json* v = find(key);
    if (!v) return;
    if (!v->is_number_integer()) return fail(key, "expected an integer");
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return fail(key, "integer out of range");
    std::int64_t value = v->get<std::int64_t>();
    if (value < lowest || value > std::numeric_limits<std::int32_t>::max()) return fail(key, "integer out of range");
    out = static_cast<std::int32_t>(value);
  }

  void level(const char* key, std::int32_t& out) { int32(key, out, 0); }

  void number(const char* key, float& out) {
    const Json* v = find(key);
    if (!v) return;
    if (!v->is_number()) return fail(key, "expected a number");
    std::optional<float> value = floatFromJson(v->get<double>());
    if (!value) return fail(key, "number out of the float range");
    out = *value;
  }

  void range(const char* key, ValueRange& out) {
    if (ObjectReader inner = child(key); inner.present()) {
      inner.number("min", out.min);
      inner.number("max", out.max);
    }
  }

  template <class Ref>
  void definition(const char* key, Ref& out, const std::function<Ref(const std::string&)>& findByKey) {
    const Json* v = find(key);
    if (!v || v->is_null()) return;
    if (!v->is_string()) return fail(key, "expected a definition key");
    const std::string& name = v->get_ref<const std::string&>();
    out = findByKey ? findByKey(name) : Ref{};
    if (!out) result_.warnings.push_back(at(key) + ": no definition \"" + name + "\", read as none");
  }

  // The object under key; absent (and a warning) when missing, a failure when not an object.
  ObjectReader child(const char* key) {
    const Json* v = find(key);
    if (v && !v->is_object()) {
      fail(key, "expected an object");
      v = nullptr;
    }
    return ObjectReader(v ? *v : kNull(), at(key), result_);
  }

  bool present() const { return object_.is_object() && !failed(); }

  // Calls readElement(ObjectReader&) for each object of the array under key.
  template <class F>
  void array(const char* key, F&& readElement) {
    const Json* v = find(key);
    if (!v) return;
    if (!v->is_array()) return fail(key, "expected an array");
    for (std::size_t i = 0; i < v->size() && !failed(); ++i) {
      std::string elementPath = at(key) + "[" + std::to_string(i) + "]";
      const Json& element = (*v)[i];
      if (!element.is_object()) {
        result_.error = elementPath + ": expected an object";
        return;
      }
      ObjectReader reader(element, elementPath, result_);
      readElement(reader);
    }
  }

 private:
  static const Json& kNull() {
    static const Json null;
    return null;
  }

  std::string at(const char* key) const { return path_.empty() ? std::string(key) : path_ + "." + key; }

  const Json* find(const char* key) {
    if (failed() || !object_.is_object()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) {
      result_.warnings.push_back(at(key) + ": missing, default kept");
      return nullptr;
    }
    return &*it;
  }

  void fail(const char* key, const char* what) {
    if (!failed()) result_.error = at(key) + ": " + what;
  }

  const Json& object_;
  std::string path_;
  SaveReadResult& result_;
};

void readLaser(ObjectReader& r, EyeLaserInfo& l, const DefinitionLookup& lookup) {
  r.definition("laserSo", l.laserSo, lookup.findEyeLaser);
  r.level("rotateSpeedLevel", l.rotateSpeedLevel);
  r.number("rotateSpeed", l.rotateSpeed);
  r.level("damageLevel", l.damageLevel);
  r.range("damage", l.damage);
  r.level("burnProbabilityLevel", l.burnProbabilityLevel);
  r.number("burnProbability", l.burnProbability);
  r.level("burnDamageLevel", l.burnDamageLevel);
  r.number("burnDamage", l.burnDamage);
  r.level("burnRadiusLevel", l.burnRadiusLevel);
  r.number("burnRadius", l.burnRadius);
  r.level("lengthLimitLevel", l.lengthLimitLevel);
  r.number("lengthLimit", l.lengthLimit);
}

void readBody(ObjectReader& r, BodyInfo& b, const DefinitionLookup& lookup) {
  r.definition("bodySo", b.bodySo, lookup.findBody);
  r.level("impactDamageLevel", b.impactDamageLevel);
  r.number("impactDamage", b.impactDamage);
  r.level("healthLevel", b.healthLevel);
  r.number("health", b.health);
  r.level("damageToHealthRatioLevel", b.damageToHealthRatioLevel);
  r.number("damageToHealthRatio", b.damageToHealthRatio);
  r.level("naturalBloodLossSpeedLevel", b.naturalBloodLossSpeedLevel);
  r.number("naturalBloodLossSpeed", b.naturalBloodLossSpeed);
  r.level("lightCoinAbsorbRadiusLevel", b.lightCoinAbsorbRadiusLevel);
  r.number("lightCoinAbsorbRadius", b.lightCoinAbsorbRadius);
  r.level("speedLevel", b.speedLevel);
  r.number("speed", b.speed);
  r.level("accelerationLevel", b.accelerationLevel);
  r.number("acceleration", b.acceleration);
}

std::shared_ptr<EyeLaserInfo> readLaserAt(ObjectReader& parent, const char* key, const DefinitionLookup& lookup) {
  auto laser = std::make_shared<EyeLaserInfo>();  // a record even when the document has none
  if (ObjectReader r = parent.child(key); r.present()) readLaser(r, *laser, lookup);
  return laser;
}

}  // namespace

Json saveDataToJson(const SaveData& data) {
  Json settings = Json::object();
  settings["isMusicOn"] = data.gameSettings.isMusicOn;
  settings["isSoundOn"] = data.gameSettings.isSoundOn;
  settings["isVibrationOn"] = data.gameSettings.isVibrationOn;
  settings["isFlashingOn"] = data.gameSettings.isFlashingOn;

  Json equipment = Json::object();
  equipment["leftEyeLaser"] = laserJson(data.playerEquipment.leftEyeLaser.get());
  equipment["rightEyeLaser"] = laserJson(data.playerEquipment.rightEyeLaser.get());
  equipment["body"] = bodyJson(data.playerEquipment.body);

  Json lasers = Json::array();
  for (const auto& laser : data.allEyeLasersInInventory) lasers.push_back(laserJson(laser.get()));
  Json bodies = Json::array();
  for (const BodyInfo& body : data.allBodiesInInventory) bodies.push_back(bodyJson(body));

  Json doc = Json::object();
  doc["gameSettings"] = std::move(settings);
  doc["coin"] = data.coin;
  doc["playerEquipment"] = std::move(equipment);
  doc["allEyeLasersInInventory"] = std::move(lasers);
  doc["allBodiesInInventory"] = std::move(bodies);
  doc["totalScore"] = number(data.totalScore);
  return doc;
}

std::string saveDataToText(const SaveData& data) {
  // Definition keys are ours, but a stray byte must not make the save throw.
  return saveDataToJson(data).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

SaveReadResult saveDataFromText(std::string_view text, const DefinitionLookup& lookup) {
  SaveReadResult result;
  Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    result.error = "not a JSON document";
    return result;
  }
  if (!doc.is_object()) {
    result.error = "the document is not a JSON object";
    return result;
  }

  SaveData data;
  ObjectReader root(doc, "", result);
  if (ObjectReader settings = root.child("gameSettings"); settings.present()) {
    settings.flag("isMusicOn", data.gameSettings.isMusicOn);
    settings.flag("isSoundOn", data.gameSettings.isSoundOn);
    settings.flag("isVibrationOn", data.gameSettings.isVibrationOn);
    settings.flag("isFlashingOn", data.gameSettings.isFlashingOn);
  }
  root.int32("coin", data.coin);
  {
    ObjectReader equipment = root.child("playerEquipment");
    data.playerEquipment.leftEyeLaser = readLaserAt(equipment, "leftEyeLaser", lookup);
    data.playerEquipment.rightEyeLaser = readLaserAt(equipment, "rightEyeLaser", lookup);
    if (ObjectReader body = equipment.child("body"); body.present()) readBody(body, data.playerEquipment.body, lookup);
  }
  root.array("allEyeLasersInInventory", [&](ObjectReader& r) {
    auto laser = std::make_shared<EyeLaserInfo>();
    readLaser(r, *laser, lookup);
    data.allEyeLasersInInventory.push_back(std::move(laser));
  });
  root.array("allBodiesInInventory", [&](ObjectReader& r) {
    BodyInfo body;
    readBody(r, body, lookup);
    data.allBodiesInInventory.push_back(body);
  });
  root.number("totalScore", data.totalScore);

  if (!result.error.empty()) return result;
  result.data = std::move(data);
  return result;
}

}  // namespace DefaultNamespace
