// Feeds arbitrary slot text to the saved-record reader with the caps a slot applies. The first
// byte picks the record type. Whatever reads must write a text that reads back to the same
// text: a record the game saves again after reading it never drifts or breaks.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "inventory/BagSaved.h"
#include "inventory/ChainQueueTowerAmmo.h"
#include "inventory/LastDropFromBoxSaved.h"
#include "inventory/LootBoxItem.h"
#include "inventory/SimpleItem.h"
#include "inventory/SkinPlayer.h"
#include "inventory/TowerAmmoSaved.h"
#include "inventory/TowerSaved.h"
#include "inventory/WeaponAmmoSaved.h"
#include "platform/core/Records.h"

namespace {
template <class T>
void ReadAndWriteBack(std::string_view text) {
  std::string error;
  auto record = engine::FromJson<T>(text, &error, engine::kSavedRecordLimits);
  if (!record) {
    if (error.empty()) std::abort();
    return;
  }
  std::string written = engine::ToJson(*record);
  auto again = engine::FromJson<T>(written, nullptr, engine::kSavedRecordLimits);
  if (!again || engine::ToJson(*again) != written) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 9) {
    case 0:
      ReadAndWriteBack<SimpleItem>(text);
      break;
    case 1:
      ReadAndWriteBack<TowerSaved>(text);
      break;
    case 2:
      ReadAndWriteBack<TowerAmmoSaved>(text);
      break;
    case 3:
      ReadAndWriteBack<WeaponAmmoSaved>(text);
      break;
    case 4:
      ReadAndWriteBack<BagSaved>(text);
      break;
    case 5:
      ReadAndWriteBack<SkinPlayer>(text);
      break;
    case 6:
      ReadAndWriteBack<ChainQueueTowerAmmo>(text);
      break;
    case 7:
      ReadAndWriteBack<LastDropFromBoxSaved>(text);
      break;
    default:
      ReadAndWriteBack<LootBoxItem>(text);
      break;
  }
  return 0;
}
