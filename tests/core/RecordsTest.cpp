/*
 * Turns plain structs into JSON and back. GH_RECORD lists the fields of a struct, ToJson writes
 * them in that order, and FromJson fills a fresh record by member name. Text that is broken or is
 * not an object yields an empty result and an error text. Numbers too large for their field are
 * clamped and reported in the log, so those cases run under a LogCapture.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Records.h"

namespace {
// Stored as its number, Pistol as 1, so reordering the values changes what existing text means.
enum class Kind { Hands, Pistol, Rifle };

struct Weapon {
  std::string NameItem;
  int GlobalInit = 0;
  Kind TypeWeapon = Kind::Hands;
  std::string Rarity;
  std::string Open;
  std::string Type;
  int IDNum = 0;
  std::string VisualName;
  std::string VisualDamage;
  std::string VisualFireRate;
  std::string VisualScatter;
  std::string VisualDistance;
  std::string VisualReloadTime;
  std::string VisualMagazineSize;
};
// The order here is the order of the written members, which the first test compares character for
// character.
GH_RECORD(Weapon, NameItem, GlobalInit, TypeWeapon, Rarity, Open, Type, IDNum, VisualName,
          VisualDamage, VisualFireRate, VisualScatter, VisualDistance, VisualReloadTime,
          VisualMagazineSize)

struct Entry {
  std::string Name;
  float Chance = 0;
  engine::PictureRef ImgItem;
};
GH_RECORD(Entry, Name, Chance, ImgItem)

struct Drop {
  std::vector<Entry> GivenDrop;
  std::vector<int> DataArr;
  bool Flag = false;
};
GH_RECORD(Drop, GivenDrop, DataArr, Flag)
}  // namespace

TEST(Records, WeaponRecordMatchesTheStoredFormCharacterForCharacter) {
  Weapon w{"AllPistol_1", 1,    Kind::Pistol, "red", "true", "Range", 0,
           "P2000",       "12", "0.5/s",      "5",   "35",   "1s",    "6"};
  const std::string stored =
      R"({"NameItem":"AllPistol_1","GlobalInit":1,"TypeWeapon":1,"Rarity":"red","Open":"true",)"
      R"("Type":"Range","IDNum":0,"VisualName":"P2000","VisualDamage":"12","VisualFireRate":"0.5/s",)"
      R"("VisualScatter":"5","VisualDistance":"35","VisualReloadTime":"1s","VisualMagazineSize":"6"})";
  EXPECT_EQ(engine::ToJson(w), stored);
  auto back = engine::FromJson<Weapon>(stored);
  ASSERT_TRUE(back);
  // Writing the record again compares all its fields in one go.
  EXPECT_EQ(engine::ToJson(*back), stored);
  EXPECT_EQ(engine::RecordName<Weapon>(), std::string("Weapon"));
}

TEST(Records, NestedArraysFloatsAndTextsRoundTrip) {
  Drop d;
  d.GivenDrop = {{"Ammo T Box 3", 5.0f / 6.0f, {}}, {"Рубины \"2\"\n", 0.1f, {}}};
  d.DataArr = {3, 1, 0, 2, 6, 5, 4};
  d.Flag = true;
  std::string text = engine::ToJson(d);
  EXPECT_NE(text.find(R"("Chance":0.8333333,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("ImgItem":{"instanceID":0})"), std::string::npos) << text;
  auto back = engine::FromJson<Drop>(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->GivenDrop.size(), 2u);
  EXPECT_EQ(back->GivenDrop[1].Name, "Рубины \"2\"\n");
  // Exact equality on purpose: 0.8333333 is short, but it must read back as the very same float as
  // 5/6.
  EXPECT_EQ(back->GivenDrop[0].Chance, 5.0f / 6.0f);
  EXPECT_EQ(back->DataArr, d.DataArr);
  EXPECT_TRUE(back->Flag);
}

TEST(Records, ReadingIsLenientAboutMembersAndStrictAboutSyntax) {
  // The unknown member is skipped together with its nested contents. IDNum is given as the text
  // "7", which is not converted.
  auto partial = engine::FromJson<Weapon>(R"({"NameItem":"X","Unknown":[1,{"a":2}],"IDNum":"7"})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->NameItem, "X");
  EXPECT_EQ(partial->IDNum, 0) << "a member of the wrong kind keeps the zero value";
  EXPECT_EQ(partial->VisualName, "");

  // The list, null and the text are valid JSON but not objects, and the last case has a brace left
  // over; they fail like the broken ones.
  for (const char* bad : {"", "{", "{\"NameItem\":}", "[1,2]", "null", "\"text\"", "{}}"}) {
    std::string error;
    EXPECT_FALSE(engine::FromJson<Weapon>(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(Records, FloatsUseTheShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  // A whole number gets no decimal point, and a very small one uses an exponent.
  for (Case c : {Case{0.8333333f, "0.8333333"}, Case{0.1f, "0.1"}, Case{1.0f, "1"},
                 Case{-2.5f, "-2.5"}, Case{1e-7f, "1e-07"}}) {
    EXPECT_EQ(engine::json::FloatText(c.value), c.text);
  }
}

TEST(Records, OutOfRangeNumbersReadAsTheFieldsNearestBoundWithAnErrorLine) {
  struct Case {
    const char* json;
    int count;
    bool error;
  };
  const int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Clamping must not be mistaken for wrapping: 4294967296 is 2^32 and would wrap to 0,
  // 18446744073709551615 is 2^64 - 1 and would wrap to -1. Fractions are cut towards zero without
  // an error, so -12.9 gives -12, and the two exact bounds are still in range.
  const Case cases[] = {
      {R"({"GlobalInit":1e30})", kMax, true},
      {R"({"GlobalInit":-1e30})", kMin, true},
      {R"({"GlobalInit":4294967296})", kMax, true},
      {R"({"GlobalInit":-4294967296})", kMin, true},
      {R"({"GlobalInit":18446744073709551615})", kMax, true},
      {R"({"GlobalInit":2147483648.0})", kMax, true},
      {R"({"GlobalInit":2147483647})", kMax, false},
      {R"({"GlobalInit":-2147483648})", kMin, false},
      {R"({"GlobalInit":12.9})", 12, false},
      {R"({"GlobalInit":-12.9})", -12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    engine::LogCapture log;
    auto w = engine::FromJson<Weapon>(c.json);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GlobalInit, c.count);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.error ? 1u : 0u);
    if (c.error) {
      // The error line names the field, so that bad data can be found.
      EXPECT_NE(log.Messages(engine::LogLevel::Error)[0].find("GlobalInit"), std::string::npos);
    }
  }
  engine::LogCapture log;
  auto e = engine::FromJson<Entry>(R"({"Chance":1e300})");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Chance, std::numeric_limits<float>::max());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  // Elements are clamped one by one, and the valid 1 beside them is kept.
  auto d = engine::FromJson<Drop>(R"({"DataArr":[1, 1e30, -5000000000]})");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->DataArr, (std::vector<int>{1, kMax, kMin}));
}
