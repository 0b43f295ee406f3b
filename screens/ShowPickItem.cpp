/*
 * Fills the prize card from an index that is shared by the amount table here, the loot box's
 * pictures and its drawn items. Awake finds the loot box component, OpenShowItem shows the card
 * and writes its parts, and CloseShowItem hides it. The amounts are ready-made texts, so the three
 * lists have to keep the same order for a card to describe one prize.
 */
#include "screens/ShowPickItem.h"

#include <array>

#include "economy/LootBoxSystem.h"
#include "economy/ScreenAccess.h"
#include "foundation/DisplayNames.h"

namespace {
// Figures per loot table index.
constexpr std::array<const char*, LootBoxSystem::kTableSize> kAmounts = {
    "1",       "1",       "1",
    "1",       "1",  // 0-4 weapons
    "100",     "150",     "300",
    "500",                       // 5-8 Zoded
    "5",       "15",      "50",  // 9-11 Ruby
    "100/3",   "200/2",   "300/5",
    "500/5",  // 12-15 coin packs
    "384",     "960",     "416",
    "320",     "200",  // 16-20 weapon ammunition boxes
    "1200",    "1200",    "1200",
    "1200",    "3000",    "3000",
    "3000",  // 21-27 tower ammunition boxes
    "96",      "240",     "104",
    "80",      "50",  // 28-32 weapon ammunition
    "400",     "400",     "400",
    "1000",    "1000",    "1000",
    "1000",  // 33-39 tower ammunition
    "1",       "1",       "1",
    "1",       "1",       "1",
    "1",       "1",       "1",  // 40-48 towers
    "1",       "1",       "1",
    "1",       "1",       "1",
    "1",       "1",       "1",  // 49-57 towers
    "96/104",  "240/80",  "400/400/1000",
    "400/400", "50/1000",  // 58-62 ammunition packs
};
}  // namespace

// The bounds check comes before the array access, so an index such as -1 or 63 gives an empty
// text. Index 12 gives "Amount — 100/3".
std::string ShowPickItem::AmountText(int id) {
  if (id < 0 || id >= LootBoxSystem::kTableSize) return "";
  return std::string("Amount \u2014 ") + kAmounts[id];
}

void ShowPickItem::Awake() {
  if (!LootBoxSystem && gameObject()) LootBoxSystem = gameObject()->GetComponent<::LootBoxSystem>();
}

void ShowPickItem::OpenShowItem(int id) {
  economy_ui::SetActive(UIShowItem, true);
  // The pointer has the same name as its class; before "::" the compiler looks up the class, not
  // the member.
  if (id < 0 || id >= LootBoxSystem::kTableSize || !LootBoxSystem) return;
  // The picture list may be shorter than the table; past its end the card keeps its present
  // picture.
  if (id < static_cast<int>(LootBoxSystem->ImgLoot.size()))
    economy_ui::SetPicture(UIShowItemImg, LootBoxSystem->ImgLoot[id]);
  // The name comes from the table the box draws from (built at its first frame).
  std::string name = id < static_cast<int>(LootBoxSystem->LootBoxItem.size())
                         ? LootBoxSystem->LootBoxItem[id].Name
                         : LootBoxSystem::Table()[id].name;
  economy_ui::SetText(UIShowItemName, DisplayNames::Loot(name));
  economy_ui::SetText(UIShowItemText, AmountText(id));
}

void ShowPickItem::CloseShowItem() { economy_ui::SetActive(UIShowItem, false); }
