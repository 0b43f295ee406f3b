#pragma once
// What the player bots share of playing the hero through a person's input: the keys W, A, S, D
// and the pointer's primary button (each event sent only when its state changes), steering by
// keys, the display's scheme button, the nearest living enemy and the reload between fights.
#include <array>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class GameSlots;
namespace engine {
class Camera;
}

class BotInput {
 public:
  // Holds (down) or lets go of key `index` of W, A, S, D.
  void Key(int index, bool down);
  // Holds or lets go of the pointer button, without its touch: the bot never presses the display.
  void Fire(bool down);
  // Presses the pointer button where the pointer is, held or not.
  void Press();
  void ReleaseAll();
  // The keys for `direction`: about 22 degrees off an axis still presses one key.
  void Steer(engine::Vector2 direction);

 private:
  std::array<bool, 4> keys_{};  // W, A, S, D held
  bool fire_ = false;
};

// The display's scheme button for keys and pointer, pressed as a player would, when the scheme
// is not chosen yet; without a display, the scheme itself.
void BotSelectDesktopScheme();

// The nearest enemy that is alive and not going, nearer than `within`.
engine::GameObject* BotNearestEnemy(engine::Vector2 from,
                                    float within = std::numeric_limits<float>::max());

// The sum of pushes away from every enemy nearer than `keep` (the nearer, the harder).
engine::Vector2 BotFlee(engine::Vector2 me, float keep);

// The reload button, when the gun in hand is less than half full and has rounds in its pool.
void BotReloadHalfEmpty(GameSlots* slots);

// The camera the hero is seen through.
engine::Camera* BotHeroCamera(engine::GameObject* hero);
