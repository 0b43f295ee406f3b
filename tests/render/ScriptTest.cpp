// Input scripts: what they accept, and a whole headless run of the game that clicks a button.
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/render/InputScript.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/RunGrimhold.h"

using namespace engine;

namespace {
using GameRun = testsupport::RunResult;
// The third argument is handed on as the environment part of the command; the no-display check
// below puts a whole `env -u ...` prefix there.
GameRun Game(const std::string& args, const std::string& env = "") {
  return testsupport::RunGrimhold(args, true, env);
}

// Share of pixels that differ between two PNGs inside a rectangle (top-left origin).
double Changed(const std::string& a, const std::string& b, SDL_Rect area) {
  // A picture that fails to load gives -1, which fails both the "more than 0.05" and the "exactly
  // 0" checks, so an unreadable file cannot pass for an unchanged one.
  SDL_Surface* sa = IMG_Load(a.c_str());
  SDL_Surface* sb = IMG_Load(b.c_str());
  if (!sa || !sb) return -1;
  // Both pictures become four bytes per pixel in R, G, B, A order, whatever format the PNG was
  // decoded to; the byte arithmetic in the loop depends on this.
  SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0);
  int diff = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond width * 4.
      // Nothing clips the area, so it must lie inside both pictures.
      auto* pa = static_cast<uint8_t*>(ca->pixels) + y * ca->pitch + x * 4;
      auto* pb = static_cast<uint8_t*>(cb->pixels) + y * cb->pitch + x * 4;
      // Alpha is left out: a pixel counts once if any of its colour bytes differs.
      if (pa[0] != pb[0] || pa[1] != pb[1] || pa[2] != pb[2]) ++diff;
    }
  for (SDL_Surface* s : {sa, sb, ca, cb}) SDL_FreeSurface(s);
  // The area must not be empty, as its size is the divisor. For 360 x 60 that is 21600 pixels, so
  // a share of 0.05 means 1080 changed ones.
  return static_cast<double>(diff) / (area.w * area.h);
}

// Gives each test its own directory, which holds the scripts and screenshots and is also passed to
// the game as its data directory.
class ScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/grimhold-render-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string Write(const std::string& name, const std::string& text) const {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is returned and a game is started on it.
    std::ofstream(Path(name)) << text;
    return Path(name);
  }
  std::string dir_;
};
}  // namespace

TEST(InputScriptParse, AcceptsEveryActionAndNamesTheFirstBadLine) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(
      s.Parse("# a comment\n\nwait 3\nclick Canvas/Shop/Buy Button\nkey down W\n"
              "key up Space\nmouse move 10 20.5\nmouse down\nmouse up\n"
              "touch down 1 100 200\ntouch move 1 110 200\ntouch up 1 110 200\n"
              "screenshot out/a b.png\nquit\n",
              "s", error))
      << error;
  // Fourteen lines give twelve actions, because the comment and the empty line add none. The
  // indexes below count actions, not lines.
  ASSERT_EQ(s.actions().size(), 12u);
  EXPECT_EQ(s.actions()[0].steps, 3);
  // A path runs to the end of its line, so spaces inside it survive; the screenshot name below
  // relies on the same rule.
  EXPECT_EQ(s.actions()[1].text, "Canvas/Shop/Buy Button");
  EXPECT_EQ(s.actions()[2].key, KeyCode::W);
  EXPECT_EQ(s.actions()[4].position, (Vector2{10, 20.5f}));
  EXPECT_EQ(s.actions()[7].finger, 1);
  EXPECT_EQ(s.actions()[9].phase, TouchPhase::Ended);
  EXPECT_EQ(s.actions()[10].text, "out/a b.png");

  struct Case {
    const char* source;
    const char* error;
  };
  for (Case c :
       {Case{"wait\n", "s line 1: expected 'wait N'"},
        Case{"wait 1\nwait -2\n", "s line 2: expected 'wait N'"},
        Case{"key down Hyper\n", "unknown key 'Hyper'"},
        Case{"key press W\n", "expected 'key down|up KEY'"},
        Case{"mouse move 1\n", "expected 'mouse move X Y'"},
        Case{"touch down 12 1 1\n", "I in 0..9"},
        Case{"touch tap 1 1 1\n", "expected 'touch down|move|up"},
        Case{"click\n", "expected 'click PATH'"}, Case{"jump 3\n", "unknown action 'jump'"}}) {
    EXPECT_FALSE(s.Parse(c.source, "s", error)) << c.source;
    // Only part of the message is compared. The two `wait` cases also pin the script name and the
    // line number, the second after a valid first line.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(ScriptRun, ClickingTheGrassButtonChangesTheNextScreenshot) {
  // The order matters: the first picture is taken before the click, and `wait 1` lets the game
  // step between the click and the second picture.
  std::string script = Write("click.txt", "screenshot " + Path("before.png") +
                                              "\n"
                                              "click Canvas/Controls/Button\n"
                                              "wait 1\n"
                                              "screenshot " +
                                              Path("after.png") + "\nquit\n");
  GameRun r =
      Game("--headless --scene Grass --steps 50 --data-dir " + dir_ + " --script " + script);
  ASSERT_EQ(r.code, 0) << r.out;
  ASSERT_TRUE(std::filesystem::exists(Path("before.png"))) << r.out;
  ASSERT_TRUE(std::filesystem::exists(Path("after.png"))) << r.out;
  // The button and its count (top right) changed; the font panel (top left) did not.
  double button = Changed(Path("before.png"), Path("after.png"), {880, 40, 360, 60});
  double info = Changed(Path("before.png"), Path("after.png"), {30, 30, 480, 140});
  EXPECT_GT(button, 0.05);
  // An exact comparison works here, since zero differing pixels divide to exactly 0.0.
  EXPECT_EQ(info, 0.0);
}

TEST_F(ScriptRun, ScreenshotAtAStepAndBadScriptsAndNoDisplay) {
  GameRun ok = Game("--headless --scene Grass --steps 3 --data-dir " + dir_ + " --screenshot " +
                    Path("shot.png") + " --at-step 2");
  EXPECT_EQ(ok.code, 0) << ok.out;
  EXPECT_TRUE(std::filesystem::exists(Path("shot.png")));

  std::string bad = Write("bad.txt", "wait 1\nfly away\n");
  GameRun r = Game("--headless --scene Grass --steps 3 --data-dir " + dir_ + " --script " + bad);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("line 2: unknown action 'fly'"), std::string::npos) << r.out;
  std::string odd = Write("odd.txt", "\f\nwait 1\n \v\t\nmouse move nan 5\n");
  GameRun refused =
      Game("--headless --scene Grass --steps 3 --data-dir " + dir_ + " --script " + odd);
  EXPECT_EQ(refused.code, 2) << refused.out;
  EXPECT_NE(refused.out.find(odd + " line 4: "), std::string::npos) << refused.out;
  GameRun missing = Game("--headless --scene Grass --steps 3 --data-dir " + dir_ + " --script " +
                         Path("nope.txt"));
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.out.find("cannot read script"), std::string::npos) << missing.out;

  // No display: one line saying so, a hint at --headless, exit code 2.
  GameRun window = Game("--scene Grass --data-dir " + dir_,
                        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  // SDL_VIDEODRIVER is removed along with the display variables because RenderTest::SetUp sets it
  // to "dummy" in the test process, and a game inheriting that would not need a display.
  EXPECT_EQ(window.code, 2) << window.out;
  EXPECT_NE(window.out.find("grimhold: no display"), std::string::npos) << window.out;
  EXPECT_NE(window.out.find("--headless"), std::string::npos) << window.out;
}

// Form feeds and vertical tabs are white space like any other (a line of only one once
// crashed the parser), and coordinates must be finite numbers.
TEST(InputScriptParse, OddWhiteSpaceIsBlankAndNonFiniteCoordinatesAreRefused) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse("\f\n\v\n \f\t\n\t\v \nwait\f2\nmouse move\v1 2\f\n", "s", error)) << error;
  ASSERT_EQ(s.actions().size(), 2u);
  EXPECT_EQ(s.actions()[0].steps, 2);
  EXPECT_EQ(s.actions()[1].position, (Vector2{1, 2}));
  EXPECT_EQ(s.actions()[1].line, 6);
  // 1e39 looks finite but exceeds the largest float, about 3.4e38, so it is refused together with
  // the spelled-out infinities.
  for (const char* line :
       {"mouse move nan 5", "mouse move 5 inf", "mouse move -inf 1", "mouse move infinity 0",
        "touch down 1 nan 2", "touch move 2 3 inf", "mouse move 1e39 0"}) {
    EXPECT_FALSE(s.Parse(std::string("wait 1\n") + line + "\n", "s", error)) << line;
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the prefix.
    EXPECT_EQ(error.rfind("s line 2: ", 0), 0u) << error;
  }
}
