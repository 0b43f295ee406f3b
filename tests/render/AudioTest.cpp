// Sound through SDL's dummy audio driver: the generated effects exist and play at their volume.
#include <SDL_mixer.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Audio.h"
#include "platform/render/AudioSource.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

TEST_F(RenderTest, GeneratedSoundsPlayThroughSourcesScaledByTheVolumePref) {
  std::string error;
  ASSERT_TRUE(Audio::Open(error)) << error;
  for (const char* name : {"shot_hands", "shot_pistol", "shot_rifle", "shot_shotgun", "shot_sniper",
                           "dry_fire", "reload", "hit", "blood", "explosion", "pickup", "candy",
                           "coin", "ui_click", "level_won", "defeat"}) {
    AudioClipRef clip = AudioClip::Load(name);
    ASSERT_TRUE(clip) << name;
    ASSERT_NE(clip->chunk(), nullptr) << name;
    EXPECT_GT(clip->chunk()->alen, 1000u) << name;
  }
  {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("no_such_sound"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }

  std::filesystem::path dir = TempPath("gh_render_audio");
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(Prefs::Open(dir.string()));
  EXPECT_FLOAT_EQ(Audio::MasterVolume(), 1);  // never set: full volume
  Prefs::SetFloat("Volume", 0.5f);
  EXPECT_FLOAT_EQ(Audio::MasterVolume(), 0.5f);

  GameObject* go = NewObject("Barrel");
  auto* src = go->AddComponent<AudioSource>();
  src->clip = AudioClip::Load("explosion");
  src->volume = 0.2f;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  // 0.2 of the source times 0.5 of the player's setting.
  int channel = -1;
  for (int c = 0; c < 32; ++c)
    if (Mix_Playing(c) && Mix_GetChunk(c) == src->clip->chunk()) channel = c;
  ASSERT_GE(channel, 0);
  EXPECT_EQ(Mix_Volume(channel, -1), static_cast<int>(MIX_MAX_VOLUME * 0.1f + 0.5f));
  src->Stop();
  EXPECT_FALSE(src->isPlaying());

  uint64_t before = Audio::playsRequested();
  src->PlayOneShot(AudioClip::Load("coin"));
  EXPECT_EQ(Audio::playsRequested(), before + 1);
  src->Play();
  go->SetActive(false);  // a hidden source falls silent
  EXPECT_FALSE(src->isPlaying());

  Prefs::Close();
  std::filesystem::remove_all(dir);
  Audio::Close();
}
