#pragma once
// A menu decoration that breaks after a few taps and pays Candy: a pumpkin (2-3 taps, 1 Candy),
// a grave (4-7 taps, 1-3 Candy) or a cauldron (6-9 taps, 1-2 Candy). A `skin` decoration instead
// changes its picture at random on every tap. A broken decoration only sounds on later taps.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Records.h"
#include "platform/render/AudioClip.h"

namespace engine {
class Image;
}

class UISwapImage : public engine::Component {
 public:
  bool Pumpkin = false, Grave = false, Cauldron = false;
  bool skin = false;
  std::vector<engine::PictureRef> AfterImage;
  int needClickToDie = 0;
  bool crash = false;
  engine::Ref<engine::Image> MainImage;  // its own picture, taken at the first frame
  engine::AudioClipRef hitSound_Pumpkin, hitSound_Grave, hitSound_Cauldron, hitSound_Item,
      Sound_Candy;

  void Start() override;
  void ClickItem();

 private:
  void Play(const engine::AudioClipRef& clip) const;
  void ShowRandomPicture();
};
