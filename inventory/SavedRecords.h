#pragma once
// Every saved record of the inventories, for callers that use several.
#include "inventory/BagSaved.h"
#include "inventory/ChainQueueTowerAmmo.h"
#include "inventory/InvImage.h"
#include "inventory/LastDropFromBoxSaved.h"
#include "inventory/LootBoxItem.h"
#include "inventory/SimpleItem.h"
#include "inventory/SkinPlayer.h"
#include "inventory/TowerAmmoSaved.h"
#include "inventory/TowerSaved.h"
#include "inventory/TypeWeapon.h"
#include "inventory/WeaponAmmoSaved.h"
