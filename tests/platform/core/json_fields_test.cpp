// Where the lenient and the strict mode of the field reader and writer differ, case by case.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/json_fields.h"
#include "test_components.h"

namespace platform::testing {
namespace {

struct Holder {
  int32_t count = 7;
  float speed = 1.5f;
  std::shared_ptr<Gain> shared;
  Ref<SceneObject> target;
  void declareFields(FieldVisitor& v) {
    v.field("count", count);
    v.field("speed", speed);
    v.field("shared", shared);
    v.field("target", target);
  }
};

struct Outcome {
  Holder holder;
  int errorsLogged = 0;
  std::string firstError;
  size_t warnings = 0;
};

Outcome readLenient(const std::string& text, Holder start = {}) {
  World world;
  LogCapture log;
  Outcome out;
  out.holder = std::move(start);
  JsonFieldReader reader(world, "case.json");
  reader.read(nlohmann::json::parse(text), "holder", [&](FieldVisitor& v) { out.holder.declareFields(v); });
  out.errorsLogged = static_cast<int>(log.count(log::Level::Error));
  return out;
}

Outcome readStrict(const std::string& text) {
  Outcome out;
  BasicJsonFieldReader<nlohmann::ordered_json> reader(DefinitionLookup{});
  reader.read(nlohmann::ordered_json::parse(text), "", [&](FieldVisitor& v) { out.holder.declareFields(v); });
  out.firstError = reader.firstError();
  out.warnings = reader.warningCount();
  return out;
}

}  // namespace

TEST(JsonFields, TheModesDifferAsTheHeaderSays) {
  // An integral number for an integer: scene data takes it, a document refuses it.
  EXPECT_EQ(readLenient(R"({"count": 4.0})").holder.count, 4);
  EXPECT_NE(readStrict(R"({"count": 4.0})").firstError.find("count"), std::string::npos);

  // An ill-typed field: logged and skipped, or the read stops there.
  Outcome lenient = readLenient(R"({"count": "x", "speed": 2})");
  EXPECT_EQ(lenient.errorsLogged, 1);
  EXPECT_EQ(lenient.holder.count, 7);
  EXPECT_EQ(lenient.holder.speed, 2.0f);
  Outcome strict = readStrict(R"({"count": "x", "speed": 2})");
  EXPECT_EQ(strict.firstError, "count: expected an integer");
  EXPECT_EQ(strict.holder.speed, 1.5f) << "nothing is read after the first problem";

  // Missing fields: silent, or a warning each; keys not declared: an error, or ignored.
  EXPECT_EQ(readLenient(R"({"nonsense": 1})").errorsLogged, 1);
  Outcome sparse = readStrict(R"({"nonsense": 1})");
  EXPECT_EQ(sparse.firstError, "");
  EXPECT_EQ(sparse.warnings, 4u);

  // A null shared record: cleared, or an empty record of its own.
  Holder withRecord;
  withRecord.shared = std::make_shared<Gain>(Gain{1, 2, {}});
  EXPECT_FALSE(readLenient(R"({"shared": null})", withRecord).holder.shared);
  EXPECT_FALSE(readLenient(R"({})").holder.shared) << "an absent record is left as it is";
  ASSERT_TRUE(readStrict(R"({})").holder.shared) << "a document always makes its shared records";
  Outcome nulled = readStrict(R"({"shared": null})");
  ASSERT_TRUE(nulled.holder.shared);
  EXPECT_EQ(*nulled.holder.shared, Gain{});

  // References need a world: a document refuses them.
  EXPECT_NE(readStrict(R"({"target": {"object": 1}})").firstError.find("target"), std::string::npos);
}

TEST(JsonFields, NonFiniteFloatsAreWrittenAsNullInScenesAndAsFiniteValuesInDocuments) {
  Holder holder;
  holder.speed = std::numeric_limits<float>::infinity();
  nlohmann::ordered_json lenient, strict;
  JsonFieldWriter(lenient, JsonFieldMode::Lenient).field("speed", holder.speed);
  JsonFieldWriter(strict, JsonFieldMode::Strict).field("speed", holder.speed);
  EXPECT_EQ(lenient.dump(), R"({"speed":null})");
  EXPECT_EQ(strict.dump(), R"({"speed":3.4028234663852886e+38})");
}

}  // namespace platform::testing
