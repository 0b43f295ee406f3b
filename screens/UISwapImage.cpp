/*
 * Counts taps on a decoration down to a single Candy payout. Start draws a random tap count for
 * the kind that is set, and ClickItem plays the hit sound, lowers the count and, once it is at
 * zero, pays and sets crash. A skin decoration with no kind set keeps a count of zero and only
 * swaps its picture.
 */
#include "screens/UISwapImage.h"

#include "inventory/DataUser.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Analytics.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

void UISwapImage::Start() {
  if (!MainImage) MainImage = gameObject()->GetComponent<engine::Image>();
  if (skin) ShowRandomPicture();
  if (Pumpkin) needClickToDie = engine::Random::RangeInclusive(2, 3);
  if (Grave) needClickToDie = engine::Random::RangeInclusive(4, 7);
  if (Cauldron) needClickToDie = engine::Random::RangeInclusive(6, 9);
}

void UISwapImage::Play(const engine::AudioClipRef& clip) const {
  if (!clip) return;
  if (auto* source = engine::FindObjectOfType<engine::AudioSource>()) source->PlayOneShot(clip);
}

void UISwapImage::ShowRandomPicture() {
  if (AfterImage.empty() || !MainImage) return;
  // The upper bound is exclusive, so the index stays inside the list; the same picture can come up
  // twice running.
  const auto& picture = AfterImage[static_cast<size_t>(
      engine::Random::RangeExclusive(0, static_cast<int>(AfterImage.size())))];
  MainImage->sprite = picture.name.empty() ? nullptr : engine::Sprite::Load(picture.name);
}

void UISwapImage::ClickItem() {
  if (Pumpkin) Play(hitSound_Pumpkin);
  if (Grave) Play(hitSound_Grave);
  if (Cauldron) Play(hitSound_Cauldron);
  if (skin) {
    Play(hitSound_Item);
    ShowRandomPicture();
  }
  // A count of 2 is used up by two taps, and the third one breaks the decoration.
  if (needClickToDie > 0) {
    --needClickToDie;
    return;
  }
  // Set just before the payout, crash keeps later taps from paying again.
  if (crash) return;
  if (!Pumpkin && !Grave && !Cauldron) return;  // a skin decoration never breaks
  crash = true;
  int candy = 0;
  const char* event = "";
  if (Pumpkin) {
    candy = 1;
    event = "event_egg_halloween_2020_Pumpkin";
  } else if (Grave) {
    candy = engine::Random::RangeInclusive(1, 3);
    event = "event_egg_halloween_2020_Grave";
  } else {
    candy = engine::Random::RangeInclusive(1, 2);
    event = "event_egg_halloween_2020_Cauldron";
  }
  DataUser::AddCoinCandy(candy);
  engine::Analytics::LogEvent(event, 1);
  Play(Sound_Candy);
  ShowRandomPicture();
}
