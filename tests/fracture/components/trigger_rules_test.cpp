// The trigger-rule table, row by row, for the fracture and the unfreeze components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fracture/options/contact_facts.h"
#include "fracture/options/trigger_options.h"
#include "fracture/options/trigger_rules.h"

namespace fracture {
namespace {

// Checks the rules that decide whether a contact, a trigger entry or a key press sets off a
// fracture or releases a frozen fragment. Each table row becomes a set of options plus the facts
// of one event, and the same input goes to both the fracture rule and the unfreeze rule, because
// the two differ on purpose. Fracture demands the matching trigger type and a tag filter that is
// switched on, while unfreeze ignores the type and consults the tags only when the filter is on.
// No scene is needed, since the rules are plain functions of their arguments.
TriggerOptions options(TriggerType type, float minimumForce, bool filter, std::vector<std::string> tags) {
  TriggerOptions o;
  o.triggerType = type;
  o.minimumCollisionForce = minimumForce;
  o.filterCollisionsByTag = filter;
  o.triggerAllowedTags = std::move(tags);
  return o;
}

TEST(TriggerOptions, DefaultsAreCollisionNoFilterNoTags) {
  TriggerOptions o;
  EXPECT_EQ(o.triggerType, TriggerType::Collision);
  EXPECT_EQ(o.minimumCollisionForce, 0.0f);
  EXPECT_FALSE(o.filterCollisionsByTag);
  EXPECT_TRUE(o.triggerAllowedTags.empty());
}

TEST(TriggerOptions, IsTagAllowedIsExactAndIgnoresTheSwitch) {
  // The filter switch is off here, yet the list is still consulted; callers have to look at the
  // switch themselves.
  TriggerOptions o = options(TriggerType::Collision, 0, false, {"Player", "Enemy"});
  EXPECT_TRUE(o.IsTagAllowed("Player"));
  EXPECT_TRUE(o.IsTagAllowed("Enemy"));
  EXPECT_FALSE(o.IsTagAllowed("player"));
  EXPECT_FALSE(o.IsTagAllowed("PLAYER"));
  EXPECT_FALSE(o.IsTagAllowed("Player "));
  EXPECT_FALSE(o.IsTagAllowed(""));
}

TEST(ContactFacts, TakeTheForceTheCollisionReportsOverItsOwnStep) {
  platform::Collision c;
  // The impulse has length 5, and 5 / 0.01 gives the expected force of 500.
  c.impulse = {0, 3, 4};
  c.fixedDeltaTime = 0.01f;
  c.contacts.emplace_back();
  EXPECT_FLOAT_EQ(contactFacts(c).collisionForce, 500.0f);
  // The impulse is still set, so the zero comes from the missing points alone.
  c.contacts.clear();
  EXPECT_EQ(contactFacts(c).collisionForce, 0.0f) << "a contact without points tells nothing";
}

// One row holds the options, then the facts of the contact, then the two expected answers. The
// fields are filled by position, so their order must match the table below.
struct ContactRow {
  const char* what;
  TriggerType type;
  float minimumForce;
  bool filter;
  std::vector<std::string> tags;
  bool hasPoint;
  float force;
  // Compared with the allowed tags exactly, case included.
  const char* tag;
  bool fracture;  // expected for the fracture component
  bool unfreeze;  // expected for a frozen unfreeze component
};

class ContactRule : public ::testing::TestWithParam<ContactRow> {};

TEST_P(ContactRule, FiresAsTheTableSays) {
  const ContactRow& r = GetParam();
  TriggerOptions o = options(r.type, r.minimumForce, r.filter, r.tags);
  ContactFacts c{r.hasPoint, r.force, r.tag};
  EXPECT_EQ(fractureFiresOnContact(o, c), r.fracture) << r.what;
  EXPECT_EQ(unfreezeFiresOnContact(o, true, c), r.unfreeze) << r.what;
  // The second argument says whether the fragment is still frozen; when it is false, even rows
  // that would otherwise release must give false.
  EXPECT_FALSE(unfreezeFiresOnContact(o, false, c)) << r.what << ": a released fragment ignores contacts";
}

// The force has to be strictly above the minimum: against 10, a force of 10.5 fires while 10 and 9
// do not. The not-a-number row holds because a comparison such as force > minimum is false for it,
// whereas a test for force <= minimum that was then negated would let it through. Cases are named
// by row index because test names cannot hold the spaces and punctuation of the descriptions, so
// inserting a row renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactRule,
    ::testing::Values(
        ContactRow{"defaults: fracture never on contact, unfreeze on any force above 0",
                   TriggerType::Collision, 0, false, {}, true, 5, "Untagged", false, true},
        ContactRow{"defaults, zero impulse counts for neither", TriggerType::Collision, 0, false, {}, true, 0,
                   "Untagged", false, false},
        ContactRow{"filter on, tag allowed, force above", TriggerType::Collision, 10, true, {"Player"}, true, 10.5f,
                   "Player", true, true},
        ContactRow{"force equal to the minimum fails", TriggerType::Collision, 10, true, {"Player"}, true, 10,
                   "Player", false, false},
        ContactRow{"force below the minimum fails", TriggerType::Collision, 10, true, {"Player"}, true, 9,
                   "Player", false, false},
        ContactRow{"tag case matters", TriggerType::Collision, 0, true, {"Player"}, true, 5, "player", false,
                   false},
        ContactRow{"filter on with no tags admits nothing", TriggerType::Collision, 0, true, {}, true, 5,
                   "Player", false, false},
        ContactRow{"contact without points ignored whatever the force", TriggerType::Collision, 0, true,
                   {"Player"}, false, 1e9f, "Player", false, false},
        ContactRow{"filter off: unfreeze takes any tag, fracture is gated shut", TriggerType::Collision, 0, false,
                   {"Player"}, true, 5, "Enemy", false, true},
        ContactRow{"type Trigger: fracture ignores contacts, unfreeze does not read the type",
                   TriggerType::Trigger, 0, true, {"Player"}, true, 5, "Player", false, true},
        ContactRow{"type Keyboard: unfreeze still reacts to contacts", TriggerType::Keyboard, 0, false, {}, true, 5,
                   "Untagged", false, true},
        ContactRow{"a not-a-number force counts for neither", TriggerType::Collision, 0, true, {"Player"}, true,
                   NAN, "Player", false, false}),
    [](const auto& row) { return "Row" + std::to_string(row.index); });

// Has no force or contact point, because a trigger entry reports neither; otherwise it is read
// like a contact row.
struct EntryRow {
  const char* what;
  TriggerType type;
  bool filter;
  std::vector<std::string> tags;
  const char* tag;
  bool fracture;
  bool unfreeze;
};

class TriggerEntryRule : public ::testing::TestWithParam<EntryRow> {};

TEST_P(TriggerEntryRule, FiresAsTheTableSays) {
  const EntryRow& r = GetParam();
  // A trigger entry needs no force: a high minimum must not matter.
  TriggerOptions o = options(r.type, 1e9f, r.filter, r.tags);
  EXPECT_EQ(fractureFiresOnTriggerEntry(o, r.tag), r.fracture) << r.what;
  // The flag is true here for a frozen fragment; the next check repeats the row with a released
  // one, which must never fire.
  EXPECT_EQ(unfreezeFiresOnTriggerEntry(o, true, r.tag), r.unfreeze) << r.what;
  EXPECT_FALSE(unfreezeFiresOnTriggerEntry(o, false, r.tag)) << r.what;
}

// Fracture fires in the first row alone, where type, filter and tag all agree. Changing any one of
// them shuts it, while unfreeze is stopped only by a tag that the active filter does not admit,
// including when the list is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, TriggerEntryRule,
    ::testing::Values(EntryRow{"type Trigger, filter on, tag allowed", TriggerType::Trigger, true, {"Player"},
                               "Player", true, true},
                      EntryRow{"type Trigger, filter off: gate shut, unfreeze open", TriggerType::Trigger, false,
                               {"Player"}, "Player", false, true},
                      EntryRow{"type Trigger, wrong case", TriggerType::Trigger, true, {"Player"}, "PLAYER", false,
                               false},
                      EntryRow{"type Trigger, filter on, empty list", TriggerType::Trigger, true, {}, "Player",
                               false, false},
                      EntryRow{"type Collision: fracture ignores entries, unfreeze does not",
                               TriggerType::Collision, true, {"Player"}, "Player", false, true},
                      EntryRow{"defaults: unfreeze on any entry", TriggerType::Collision, false, {}, "Anything",
                               false, true}),
                         [](const auto& row) { return "Row" + std::to_string(row.index); });

// The flag passed in stands for the key going down in this frame. No tags or filter are set, so
// the keyboard rule is shown not to depend on the gate that contacts and entries must pass.
TEST(KeyRule, OnlyKeyboardTypeAndOnlyTheFrameTheKeyGoesDown) {
  TriggerOptions o;
  // The key is down in both rounds, so the type alone is what refuses.
  for (TriggerType type : {TriggerType::Collision, TriggerType::Trigger}) {
    o.triggerType = type;
    EXPECT_FALSE(fractureFiresOnKey(o, true));
  }
  o.triggerType = TriggerType::Keyboard;
  EXPECT_TRUE(fractureFiresOnKey(o, true));
  EXPECT_FALSE(fractureFiresOnKey(o, false));
}

}  // namespace
}  // namespace fracture
