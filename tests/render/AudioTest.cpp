// Sound through SDL's dummy audio driver: the generated effects exist and play at their volume.
#include <SDL_mixer.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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

// A sounds folder that cannot be looked at (a symlink loop; a folder the player may not enter)
// is skipped with a warning instead of aborting the game.
TEST_F(RenderTest, UnreachableSoundsFolderIsSkippedWithAWarning) {
  namespace fs = std::filesystem;
  const char* env = std::getenv("GRIMHOLD_SOUNDS_DIR");
  const std::string saved_env = env ? env : "";
  unsetenv("GRIMHOLD_SOUNDS_DIR");
  fs::path dir = TempPath("gh_render_sounds");
  fs::remove_all(dir);
  fs::create_directories(dir / "locked" / "sounds");
  fs::create_symlink("loop", dir / "loop");
  {
    LogCapture log;
    std::string found = Audio::SoundsDir((dir / "loop" / "sounds").string());
    EXPECT_NE(found, (dir / "loop" / "sounds").string());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  }
  // Run as a user who may not enter the folder ("nobody" when the tests run as root).
  fs::permissions(dir, fs::perms::all);
  fs::permissions(dir / "locked", fs::perms::none);
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
    Log::SetStderr(false);
    LogCapture log;
    std::string found = Audio::SoundsDir((dir / "locked" / "sounds").string());
    _exit(found != (dir / "locked" / "sounds").string() && log.Count(LogLevel::Warning) == 1 ? 0
                                                                                             : 11);
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::permissions(dir / "locked", fs::perms::owner_all);
  fs::remove_all(dir);
  if (!saved_env.empty()) setenv("GRIMHOLD_SOUNDS_DIR", saved_env.c_str(), 1);
  ASSERT_TRUE(WIFEXITED(status)) << "the check aborted: " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
