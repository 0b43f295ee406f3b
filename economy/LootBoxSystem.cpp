/*
 * Runs a loot box from the spent box to the granted prizes. OpenChest selects the kind,
 * StartLootBox takes one box off the count, draws the prizes and stores them, and FixedUpdate
 * moves the reel and shows one prize after another until countRool runs out. FixedUpdate and
 * BSkipAll both finish in GivePrizeLootUser, which grants the stored draw and not LootFromChest,
 * so the reveal is display only. bStartRoolBox marks a running reveal, nowRool is the prize on the
 * reel, and bSetNewData says whether that prize is already in its place.
 */
#include "economy/LootBoxSystem.h"

#include "economy/GiveLootSystem.h"
#include "economy/ScreenAccess.h"
#include "foundation/DisplayNames.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"

namespace {
constexpr engine::Vector2 kReelStart{328, 70};
// The skip positions lie 40 units apart, more than the 10 at which FixedUpdate counts the reel as
// stopped, so a skipped reel still glides for a short moment.
constexpr engine::Vector2 kReelSkipStart{-8190, 70};
constexpr engine::Vector2 kReelSkipEnd{-8230, 70};
// An index into RoolSlots. It has no link to kTableSize, which happens to be 63 as well.
constexpr int kMarkerPicture = 63;  // the reel picture that stops under the marker
constexpr float kRevealPause = 1.5f;

// Preferences key for the number of unopened boxes of a kind, "LootBox_0" for the first.
std::string BoxKey(int idChest) { return "LootBox_" + std::to_string(idChest); }

// The stop varies by up to 109 units so that the reel doesn't halt at the same spot each time; the
// prize is fixed by FillReel, whatever the stop.
engine::Vector2 RandomStop() {
  return {static_cast<float>(engine::Random::RangeInclusive(-8319, -8210)), 70};
}
}  // namespace

// The weights add up to about 100, so each reads roughly as a percentage. Order matters: entry k
// takes ImgLoot[k], and the fallback in DropForRoll relies on "Zoded 2" being entry 6. Names must
// match the GiveLootSystem catalog exactly, or the prize grants nothing.
const std::array<LootBoxSystem::TableRow, LootBoxSystem::kTableSize>& LootBoxSystem::Table() {
  static const std::array<TableRow, kTableSize> table = {{
      {"Rhino 40DS", 0.8333333f},
      {"AK-103", 0.41666666f},
      {"Barrett M107", 0.20833333f},
      {"Fabarm P.S.S.10", 0.108789116f},
      {"AR-15 Silenced", 0.00387485f},
      {"Zoded 1", 5.0f},
      {"Zoded 2", 3.3333333f},
      {"Zoded 3", 1.6666666f},
      {"Zoded 4", 0.25f},
      {"Rubies 1", 1.6666666f},
      {"Rubies 2", 0.5555556f},
      {"Rubies 3", 0.16666667f},
      {"Pack Coins 1", 1.0416666f},
      {"Pack Coins 2", 0.5555556f},
      {"Pack Coins 3", 0.41666666f},
      {"Pack Coins 4", 0.2777778f},
      {"Ammo G Box 1", 2.0833333f},
      {"Ammo G Box 2", 1.9791666f},
      {"Ammo G Box 3", 1.875f},
      {"Ammo G Box 4", 1.3147144f},
      {"Ammo G Box 5", 0.625f},
      {"Ammo T Box 1", 2.6388888f},
      {"Ammo T Box 2", 2.2222223f},
      {"Ammo T Box 3", 2.2222223f},
      {"Ammo T Box 4", 1.6666666f},
      {"Ammo T Box 5", 0.8333333f},
      {"Ammo T Box 6", 0.44444445f},
      {"Ammo T Box 7", 0.5555556f},
      {"Ammo G 1", 8.333333f},
      {"Ammo G 2", 7.9166665f},
      {"Ammo G 3", 7.5f},
      {"Ammo G 4", 5.2588577f},
      {"Ammo G 5", 2.5f},
      {"Ammo T 1", 7.9166665f},
      {"Ammo T 2", 6.6666665f},
      {"Ammo T 3", 6.6666665f},
      {"Ammo T 4", 5.0f},
      {"Ammo T 5", 2.5f},
      {"Ammo T 6", 1.3333334f},
      {"Ammo T 7", 1.6666666f},
      {"Turret M. 1", 0.2777778f},
      {"Turret M. 2", 0.06666667f},
      {"Turret M. 3", 0.044444446f},
      {"Turret M. 4", 0.026666667f},
      {"Turret M. 5", 0.045833334f},
      {"Turret M. 6", 0.03333333f},
      {"Turret L. 1", 0.083333336f},
      {"Turret L. 2", 0.039215688f},
      {"Turret L. 3", 0.024691358f},
      {"Turret L. 4", 0.041666668f},
      {"Turret L. 5", 0.03333333f},
      {"Turret L. 6", 0.023809524f},
      {"Turret U. 1", 0.03030303f},
      {"Turret U. 2", 0.015151515f},
      {"Turret U. 3", 0.03333333f},
      {"Turret U. 4", 0.023809524f},
      {"Turret U. 5", 0.015151515f},
      {"Turret U. 6", 0.011904762f},
      {"Ammo Pack 1", 0.104166664f},
      {"Ammo Pack 2", 0.33222613f},
      {"Ammo Pack 3", 0.1041675f},
      {"Ammo Pack 4", 0.2777778f},
      {"Ammo Pack 5", 0.090277776f},
  }};
  return table;
}

// The result 0 also serves as the test for an unknown kind in OpenChest and StartLootBox.
int LootBoxSystem::PrizeCount(int idChest) {
  if (idChest < 0 || idChest >= static_cast<int>(PrizesPerBox.size())) return 0;
  return PrizesPerBox[idChest];
}

void LootBoxSystem::Awake() {
  if (!GiveLootSystem && gameObject())
    GiveLootSystem = gameObject()->GetComponent<::GiveLootSystem>();
}

void LootBoxSystem::Start() { BuildTable(); }

// ImgLoot may be shorter than the table; entries past its end get an empty picture and can still
// be drawn.
engine::PictureRef LootBoxSystem::LootPicture(int k) const {
  return k >= 0 && k < static_cast<int>(ImgLoot.size()) ? ImgLoot[k] : engine::PictureRef{};
}

void LootBoxSystem::BuildTable() {
  // Clearing the list and the sum first lets this run twice, as happens when GiveDrop built the
  // table before Start did. Without it the entries and MaxRandom would double.
  LootBoxItem.clear();
  MaxRandom = 0;
  for (int k = 0; k < kTableSize; ++k) {
    ::LootBoxItem item;
    item.Name = Table()[k].name;
    item.Chance = Table()[k].chance;
    item.ImgItem = LootPicture(k);
    LootBoxItem.push_back(item);
    MaxRandom += item.Chance;  // 32-bit sum in table order
  }
}

::LootBoxItem LootBoxSystem::DropForRoll(float r) const {
  // Comparing r with the running total (summed exactly as MaxRandom was) rather than
  // subtracting each weight from r keeps the end of the range exact: r == MaxRandom never
  // selects an entry, so it gets the fallback.
  float total = 0;
  // With r = 1.0 the total is about 0.83 after the first entry and 1.25 after the second, so
  // "AK-103" is chosen. An r equal to a running total belongs to the next entry.
  for (const ::LootBoxItem& item : LootBoxItem) {
    total += item.Chance;
    if (r < total) return item;
  }
  ::LootBoxItem fallback;
  fallback.Name = "Zoded 2";
  fallback.Chance = 3.3333333f;
  fallback.ImgItem = LootPicture(6);
  return fallback;
}

::LootBoxItem LootBoxSystem::GiveDrop() {
  if (LootBoxItem.empty()) BuildTable();  // a chest may ask before the first frame
  return DropForRoll(engine::Random::Range(0.0f, MaxRandom));
}

// Each prize is an independent roll, so one box can hold the same prize several times. A Count of
// zero or less gives an empty draw.
std::vector<::LootBoxItem> LootBoxSystem::AllLootFromBox(int Count) {
  std::vector<::LootBoxItem> out;
  for (int i = 0; i < Count; ++i) out.push_back(GiveDrop());
  return out;
}

void LootBoxSystem::SaveLoot(const std::vector<::LootBoxItem>& draw) {
  LastDropFromBoxSaved saved;
  saved.GivenDrop = draw;
  LastDropFromBox.Slot[0].SetItem(saved);
}

// The draw is copied out before the slot is deleted, and a second call returns an empty list. This
// is what keeps a draw from being granted twice.
std::vector<::LootBoxItem> LootBoxSystem::LoadLootAndDelete() {
  SlotInventorySimple& slot = LastDropFromBox.Slot[0];
  if (slot.Empty()) return {};
  std::vector<::LootBoxItem> draw = slot.GetItem<LastDropFromBoxSaved>().GivenDrop;
  slot.DeleteItem();
  return draw;
}

void LootBoxSystem::ShowCount(engine::GameObject* text, int idChest) {
  int count = engine::Prefs::GetInt(BoxKey(idChest));
  economy_ui::SetText(text, count > 0 ? std::to_string(count) : "-");
}

// Walks all five kinds even when fewer counters are set; a missing one is passed on as null.
void LootBoxSystem::UIOpenPage() {
  for (int i = 0; i < 5; ++i)
    ShowCount(i < static_cast<int>(BtnKeyCount.size()) ? BtnKeyCount[i] : nullptr, i);
}

// Child 0 of a place is its open view, with the picture and the name as its own children 0 and 1;
// child 1 is the locked view. The first n places are opened and blanked, the rest locked, so a
// change of kind leaves nothing behind from the box before.
void LootBoxSystem::PreparePrizePlaces(int n) {
  for (size_t i = 0; i < BoxSlots.size(); ++i) {
    engine::GameObject* place = BoxSlots[i];
    engine::GameObject* open = economy_ui::Child(place, 0);
    engine::GameObject* locked = economy_ui::Child(place, 1);
    if (static_cast<int>(i) < n) {
      economy_ui::SetActive(open, true);
      economy_ui::SetActive(locked, false);
      economy_ui::SetPicture(economy_ui::Child(open, 0), ImgClear);
      economy_ui::SetText(economy_ui::Child(open, 1), "-");
      economy_ui::StopAnimation(place);
    } else {
      economy_ui::SetActive(open, false);
      economy_ui::SetActive(locked, true);
      economy_ui::SetPicture(locked, ImgLook);
    }
  }
}

void LootBoxSystem::OpenChest(int idChest) {
  NowOpenChest = idChest;
  // For an unknown kind the places and the chest picture stay as they were, while the title and
  // the count still change. A positive prize count also proves idChest is not negative, so only
  // the upper bound of ImgChests is left to check.
  if (PrizeCount(idChest) > 0) {
    PreparePrizePlaces(PrizeCount(idChest));
    if (idChest < static_cast<int>(ImgChests.size()))
      economy_ui::SetPicture(UIMainChest, ImgChests[idChest]);
  }
  economy_ui::SetLocalRotation(economy_ui::Child(UIMainChest, 0), 0);
  economy_ui::SetText(TextMainChest, "Chest " + std::to_string(idChest + 1));
  ShowCount(CountKeys, idChest);
}

// Sets the kept position and the screen object together, since FixedUpdate measures the distance
// from reel_ and not from the object.
void LootBoxSystem::PlaceReel(engine::Vector2 at, engine::Vector2 end) {
  reel_ = at;
  economy_ui::SetLocalPosition2D(UISliderLootBox, at);
  EndPos = end;
}

void LootBoxSystem::FillReel() {
  for (size_t k = 0; k < RoolSlots.size(); ++k) {
    // Only the marker picture shows a real prize, the one at nowRool. The others are fresh rolls
    // used for their pictures alone; they are neither stored nor granted.
    if (static_cast<int>(k) == kMarkerPicture) {
      if (nowRool < static_cast<int>(LootFromChest.size()))
        economy_ui::SetPicture(RoolSlots[k], LootFromChest[nowRool].ImgItem);
    } else {
      economy_ui::SetPicture(RoolSlots[k], GiveDrop().ImgItem);
    }
  }
}

void LootBoxSystem::StartLootBox() {
  int n = PrizeCount(NowOpenChest);
  // Ignores the call while a reveal runs, which would otherwise spend a second box and replace the
  // draw being shown.
  if (bStartRoolBox || engine::Prefs::GetInt(BoxKey(NowOpenChest)) <= 0) return;
  if (n == 0) {
    // A count stored by hand for a kind that does not exist: there is nothing to open.
    engine::Log::Error("LootBoxSystem: no box kind " + std::to_string(NowOpenChest));
    return;
  }
  engine::Prefs::SetInt(BoxKey(NowOpenChest), engine::Prefs::GetInt(BoxKey(NowOpenChest)) - 1);
  PreparePrizePlaces(n);
  // countRool counts the prizes still to reveal. nowRool is already 0 here, either from its
  // initial value or from SetDefaultSetting at the end of the last reveal.
  countRool = n;
  ShowCount(CountKeys, NowOpenChest);

  economy_ui::PlayAnimation(UIMainChest);
  economy_ui::SetGroup(UIBtnSkip, 1, true, true);
  economy_ui::SetGroup(UIBtnOpenChest, 0, false, false);

  PlaceReel(kReelStart, RandomStop());
  // The draw is on disk before the first prize is shown: quitting now loses nothing.
  LootFromChest = AllLootFromBox(countRool);
  SaveLoot(LootFromChest);
  FillReel();
  bStartRoolBox = true;
}

void LootBoxSystem::FixedUpdate() {
  if (!bStartRoolBox) return;
  const float dt = engine::Time::fixedDeltaTime;
  if (engine::Vector2::Distance(reel_, EndPos) > 10) {
    // Covers the fraction dt of the remaining way, so the reel slows as it nears the stop and
    // never quite reaches it; hence the threshold of 10 above. With a step of 0.02, a run of about
    // 8590 units takes close to 7 seconds, and the 40 units of a skip about 1.4.
    reel_ = reel_ + (EndPos - reel_) * dt;
    economy_ui::SetLocalPosition2D(UISliderLootBox, reel_);
    return;
  }
  if (countRool <= 0) {
    engine::Log::Info("End Move");
    // The reset comes before the grant and clears bStartRoolBox, so the next fixed step can't
    // enter this branch again.
    SetDefaultSetting();
    GivePrizeLootUser();
    return;
  }
  TimeToNextStep += dt;
  // This branch runs on every step while the reel rests; the flag makes ShowPrize run once per
  // prize.
  if (!bSetNewData) {
    bSetNewData = true;
    ShowPrize(nowRool);
  }
  if (TimeToNextStep > NextStep) {
    --countRool;
    // The reel stays where it stopped, so the next step passes the distance test and reaches the
    // end branch. For a box of two, countRool goes 2, 1, 0 while nowRool goes 0, 1.
    if (countRool <= 0) return;  // the next step ends the reveal
    ++nowRool;
    FillReel();
    PlaceReel(kReelStart, RandomStop());
    bSkipOne = false;
    economy_ui::SetGroup(UIBtnSkip, 1, true, true);
    TimeToNextStep = 0;
    bSetNewData = false;
  }
}

// Shortens the run of the current reel without touching the draw. bSkipOne allows this once per
// prize and is cleared when the next reel starts.
void LootBoxSystem::BSkipOne() {
  if (!bStartRoolBox || bSkipOne || bSkipAll) return;
  bSkipOne = true;
  economy_ui::SetGroup(UIBtnSkip, 0.4f, false, true);
  PlaceReel(kReelSkipStart, kReelSkipEnd);
}

// Place and prize are checked separately: a prize without a place on screen is not shown but is
// still granted. DisplayNames only affects the text, as the stored Name is the key GiveItem looks
// up.
void LootBoxSystem::ShowPrize(int k) {
  engine::GameObject* place =
      k >= 0 && k < static_cast<int>(BoxSlots.size()) ? BoxSlots[k] : nullptr;
  engine::GameObject* open = economy_ui::Child(place, 0);
  economy_ui::PlayAnimation(place);
  if (k >= 0 && k < static_cast<int>(LootFromChest.size())) {
    economy_ui::SetPicture(economy_ui::Child(open, 0), LootFromChest[k].ImgItem);
    economy_ui::SetText(economy_ui::Child(open, 1), DisplayNames::Loot(LootFromChest[k].Name));
  }
  economy_ui::PlayAnimation(economy_ui::Child(open, 1));
}

// bSetNewData decides where the filling starts. In a box of ten with nowRool at 3, it begins at
// prize 4 if prize 3 is already shown, else at 3.
void LootBoxSystem::BSkipAll() {
  if (!bStartRoolBox || bSkipAll) return;
  bSkipAll = true;
  // The reveal ends at once: every prize not yet in its place goes there, and the draw is
  // granted as at the end of a full reveal.
  for (int k = bSetNewData ? nowRool + 1 : nowRool; k < static_cast<int>(LootFromChest.size()); ++k)
    ShowPrize(k);
  // Start and end are the same point, so the reel is at rest at once.
  PlaceReel(kReelSkipEnd, kReelSkipEnd);
  countRool = 0;
  engine::Log::Info("End Move");
  SetDefaultSetting();
  GivePrizeLootUser();
}

// Returns the reveal flags and the buttons to idle. It leaves the stored draw and LootFromChest
// alone, and calling it twice in a row does no harm, which happens when a reveal ends and
// GivePrizeLootUser calls it again.
void LootBoxSystem::SetDefaultSetting() {
  NextStep = kRevealPause;
  nowRool = 0;
  bStartRoolBox = bSetNewData = bSkipOne = bSkipAll = false;
  economy_ui::SetGroup(UIBtnSkip, 0, false, false);
  economy_ui::SetGroup(UIBtnOpenChest, 1, true, true);
}

// Can also be called with no reveal before it, to grant a draw left in storage by an earlier run.
// With nothing stored the loop grants nothing.
void LootBoxSystem::GivePrizeLootUser() {
  if (!GiveLootSystem) {
    // Without the grant catalog the draw stays stored for a later call rather than being lost.
    SetDefaultSetting();
    if (!LastDropFromBox.Slot[0].Empty())
      engine::Log::Error("LootBoxSystem: no GiveLootSystem, the stored draw waits");
    return;
  }
  {
    // Taking the draw out of storage and granting it are saved together: a process killed
    // halfway keeps the whole draw stored for the next call, never half of it.
    engine::Prefs::Transaction saveTogether;
    std::vector<::LootBoxItem> draw = LoadLootAndDelete();
    SetDefaultSetting();
    for (const ::LootBoxItem& prize : draw) GiveLootSystem->GiveItem(prize.Name);
  }
  // Outside the braces on purpose: the transaction has ended by now, so the callback runs after
  // the grant and takes no part in it. It also runs when the draw was empty.
  if (OnPrizesGranted) OnPrizesGranted();
}

// Fills a second strip with random pictures; the rolls are for show and nothing is stored.
void LootBoxSystem::SetDD() {
  for (engine::GameObject* slot : RoolSlots222) economy_ui::SetPicture(slot, GiveDrop().ImgItem);
}
