// The own online weapon bar marks the frame of the weapon in hand, as the single-player bar does,
// and moves the mark with each switch.
#include <gtest/gtest.h>

#include "combat/GameSlots.h"
#include "online/MPGameSlots.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Image.h"
#include "tests/support/ScratchPrefs.h"

namespace {

TEST(OnlineWeaponBar, TheFrameOfTheWeaponInHandIsMarked) {
  engine::Log::SetStderr(false);
  testsupport::ScratchPrefs prefs;
  ASSERT_TRUE(prefs.Open("gh_online_bar_"));
  engine::Runtime::Get().Reset();
  auto* slots = engine::NewObject("OwnPlayer")->AddComponent<MPGameSlots>();
  std::vector<engine::Image*> frames;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* frame = engine::NewObject("Slot" + std::to_string(i));
    frames.push_back(frame->AddComponent<engine::Image>());
    frames.back()->color = GameSlots::kFrameColor;
    slots->CanvasSlots.emplace_back(frame);
  }
  ASSERT_GT(slots->Game_Weapon.size(), 7u) << "every catalog weapon has its place";
  slots->DrawPickGun(TypeWeapon::Pistol, 1, 1);
  EXPECT_EQ(frames[1]->color, GameSlots::kFrameInHandColor);
  EXPECT_EQ(frames[0]->color, GameSlots::kFrameColor);
  slots->DrawPickGun(TypeWeapon::Rifle, 2, 7);
  EXPECT_EQ(frames[2]->color, GameSlots::kFrameInHandColor);
  EXPECT_EQ(frames[1]->color, GameSlots::kFrameColor);
  engine::Runtime::Get().Reset();
}

}  // namespace
