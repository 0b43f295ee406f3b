/*
 * Runs the window, sound, input and drawing around each step of the run loop. Start opens either
 * an offscreen frame or a window with audio. BeforeFrame then collects scripted and system input
 * and has EventSystem route it, and AfterFrame draws, saves screenshots and presents. The shots_
 * list carries the requested paths to Capture, which empties it, and a non-empty list forces a
 * draw. Once set, quit_ stays set.
 */
#include "platform/render/Presentation.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/core/Log.h"
#include "platform/render/AppLifecycle.h"
#include "platform/render/Audio.h"
#include "platform/render/EventSystem.h"
#include "platform/render/Graphics.h"
#include "platform/render/Input.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// The three ranges work by offset, so KeyCode must keep its letters, digits and function keys
// consecutive, as SDL does: SDLK_c lies 2 past SDLK_a and becomes KeyCode::A + 2. Keys without a
// mapping become None, which is still handed to Input::KeyEvent.
KeyCode FromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + static_cast<int>(k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // the phone's back button
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

// A phone has fingers only; a desktop has a mouse that also plays finger 0.
#ifdef __ANDROID__
constexpr bool kTouchOnly = true;
#else
constexpr bool kTouchOnly = false;
#endif

// SDL counts left, middle, right, while the engine's indices put right (1) before middle (2).
// Other buttons give -1, and the caller drops their events.
int MouseButtonIndex(Uint8 b) {
  if (b == SDL_BUTTON_LEFT) return 0;
  if (b == SDL_BUTTON_RIGHT) return 1;
  if (b == SDL_BUTTON_MIDDLE) return 2;
  return -1;
}

}  // namespace

// A script that fails to load or a frame that can't be opened ends the start with false. Missing
// sound is only logged, and the run goes on. The script is loaded first, so a bad one fails before
// any window appears.
bool Presentation::Start(const AppOptions& o, std::string& error) {
  options_ = o;
  Input::Reset();
  EventSystem::Get().Reset();
  if (!o.script.empty()) {
    if (!script_.Load(o.script, error)) return false;
    has_script_ = true;
  }
  if (o.headless) {
    if (!Graphics::Get().OpenOffscreen(o.width, o.height, error)) return false;
  } else {
    if (!Graphics::Get().OpenWindow("Grimhold", o.width, o.height, o.fullscreen, error))
      return false;
    std::string why;
    if (!Audio::Open(why)) Log::Warning("Audio: " + why + "; playing without sound");
  }
  if (kTouchOnly) {
    // Fingers are the only pointer: SDL makes up no mouse from them and no touches from a mouse,
    // and the mouse never stands in for finger 0.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Input::SetMouseActsAsTouch(false);
    Input::NoteTouchDevice();
  }
  // A desktop with a touch screen counts as a touch device from the start; other machines are
  // noted at the first finger press.
  if (!o.headless && SDL_GetNumTouchDevices() > 0) Input::NoteTouchDevice();
  // SDL 2 reports no safe area; a notch can be tried out on a desktop with
  // GRIMHOLD_SAFE_AREA=left,bottom,right,top (pixels).
  if (const char* safe = std::getenv("GRIMHOLD_SAFE_AREA"); safe && *safe) {
    Screen::Insets in;
    // All four numbers must be read: "0,40,0" gives only 3, so the insets stay as they were and
    // the warning is logged.
    if (std::sscanf(safe, "%f,%f,%f,%f", &in.left, &in.bottom, &in.right, &in.top) == 4)
      Screen::SetSafeInsets(in);
    else
      Log::Warning("GRIMHOLD_SAFE_AREA: expected left,bottom,right,top in pixels");
  }
  started_ = true;
  first_frame_ = true;
  return true;
}

// Does nothing unless Start got to its end; clearing started_ makes a second call harmless.
void Presentation::Shutdown() {
  if (!started_) return;
  Input::SetTextInputActive(false);
  Audio::Close();
  Graphics::Get().Close();
  started_ = false;
}

// Empties SDL's queue into Input and AppLifecycle. Without a window nothing is polled, so a
// headless run gets its input from the script alone. SDL measures y downwards from the top, so
// pointer positions are flipped with the height h: in a 720-pixel-high window, mouse y 100 becomes
// 620.
void Presentation::PumpWindowEvents() {
  if (!Graphics::Get().window()) return;
  float h = static_cast<float>(Screen::height());
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Graphics::Get().RefreshSize();
          // Events later in this same batch must be flipped with the new height.
          h = static_cast<float>(Screen::height());
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          AppLifecycle::Notify(AppLifecycle::Event::FocusLost);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          AppLifecycle::Notify(AppLifecycle::Event::FocusGained);
        break;
      // A phone going to the background may stop the app at any moment after these.
      case SDL_APP_WILLENTERBACKGROUND:
        AppLifecycle::Notify(AppLifecycle::Event::WillEnterBackground);
        break;
      case SDL_APP_DIDENTERBACKGROUND:
        AppLifecycle::Notify(AppLifecycle::Event::DidEnterBackground);
        break;
      case SDL_APP_WILLENTERFOREGROUND:
        AppLifecycle::Notify(AppLifecycle::Event::WillEnterForeground);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        AppLifecycle::Notify(AppLifecycle::Event::DidEnterForeground);
        break;
      // Android ends the process right after this one: the save must be on disk first.
      case SDL_APP_TERMINATING:
        // Reported as entering the background, so whatever listeners do at that moment also
        // happens before the process ends.
        AppLifecycle::Notify(AppLifecycle::Event::DidEnterBackground);
        quit_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // SDL sends further key-down events while a key is held. They are kept from KeyEvent, so
        // holding a key counts as one press.
        if (!e.key.repeat) {
          Input::KeyEvent(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) {
          Input::TextEvent("\b");  // held Backspace keeps deleting
        }
        break;
      case SDL_TEXTINPUT:
        Input::TextEvent(e.text.text);
        break;
      case SDL_MOUSEMOTION:
        if (kTouchOnly && e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, seen already
        Input::MouseMoveEvent({static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = MouseButtonIndex(e.button.button);
        if (b < 0 || (kTouchOnly && e.button.which == SDL_TOUCH_MOUSEID)) break;
        // The position goes in before the button, so the press lands where it happened even if no
        // motion event came first.
        Input::MouseMoveEvent({static_cast<float>(e.button.x), h - static_cast<float>(e.button.y)});
        // The last argument is false for a click that SDL made up from a finger, which can still
        // arrive on a desktop.
        Input::MouseButtonEvent(b, e.type == SDL_MOUSEBUTTONDOWN,
                                e.button.which != SDL_TOUCH_MOUSEID);
        break;
      }
      case SDL_MOUSEWHEEL:
        Input::ScrollEvent({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, y down: at 1280x720, (0.25, 0.25)
        // becomes (320, 540).
        Vector2 p{e.tfinger.x * Screen::width(), h - e.tfinger.y * h};
        long long id = static_cast<long long>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
          Input::NoteTouchDevice();
          int index = Input::FreeTouchIndex();
          // SDL's finger ids can be any number, so each finger keeps the touch index it got here
          // until it lifts.
          fingers_[id] = index;
          Input::TouchEvent(index, TouchPhase::Began, p);
          break;
        }
        auto it = fingers_.find(id);
        // A finger whose press was not seen here has no index, and its events are dropped.
        if (it == fingers_.end()) break;
        if (e.type == SDL_FINGERMOTION) {
          Input::TouchEvent(it->second, TouchPhase::Moved, p);
        } else {
          Input::TouchEvent(it->second, TouchPhase::Ended, p);
          fingers_.erase(it);
        }
        break;
      }
      default:
        break;
    }
  }
}

// The order matters: BeginFrame comes before any event of the step, then the script and the system
// add theirs, and EventSystem runs last so that it routes both in the same step.
void Presentation::BeforeFrame(long long step) {
  Input::BeginFrame();
  if (has_script_) {
    script_.RunStep(step, shots_);
    if (script_.quitRequested()) quit_ = true;
  }
  PumpWindowEvents();
  EventSystem::Get().Process();
  if (quit_ && !shots_.empty()) {
    // The run ends before this step's frame: shots asked for now show the input just routed.
    RenderPipeline::DrawFrame();
    Capture();
  }
}

// Saves the frame as it stands, so callers draw first. A failed save is logged and not tried
// again, because the list is cleared either way.
void Presentation::Capture() {
  for (const std::string& path : shots_) {
    std::string error;
    if (!Graphics::Get().SaveScreenshot(path, error)) Log::Error("Screenshot: " + error);
  }
  shots_.clear();
}

void Presentation::AfterFrame(long long step) {
  if (!options_.screenshot.empty() && step == options_.screenshot_at_step)
    shots_.push_back(options_.screenshot);
  // Nothing is drawn for a phone in the background (its surface may be gone).
  bool windowed = Graphics::Get().window() != nullptr && !AppLifecycle::inBackground();
  // A requested shot is drawn even without a window or in the background.
  if (windowed || !shots_.empty()) RenderPipeline::DrawFrame();
  // The shot is taken before Present, because SDL doesn't keep the back buffer's contents valid
  // after presenting.
  if (!shots_.empty()) Capture();
  if (windowed) Graphics::Get().Present();
}

// Paces the loop and returns the seconds since the previous call, sleep included. A long stall is
// returned in full, without an upper limit.
float Presentation::FrameDelta() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point now = Clock::now();
  // There is no earlier time to measure from yet, so the first frame counts as 1/60 s.
  if (first_frame_) {
    first_frame_ = false;
    last_frame_ = now;
    return 1.0f / 60.0f;
  }
  int fps = Screen::targetFrameRate();
  if (fps > 0) {
    // Sleep off what is left of this frame's share; vsync may already have waited.
    auto budget = std::chrono::duration<double>(1.0 / fps);
    auto spent = now - last_frame_;
    // At a target of 60 the budget is about 16.7 ms: with 10 ms spent, it sleeps about 6.7 ms.
    if (spent < budget) {
      std::this_thread::sleep_for(budget - spent);
      // The clock is read again so the sleep belongs to this delta; otherwise it would be counted
      // as time already spent in the next frame.
      now = Clock::now();
    }
  }
  float dt = std::chrono::duration<float>(now - last_frame_).count();
  last_frame_ = now;
  return dt;
}

// Only registers the factory; a Presentation is made when the factory is called.
void InstallPresentation() {
  Application::SetPresentationFactory([] { return std::make_unique<Presentation>(); });
}

}  // namespace engine
