#include "foundation/GrassScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"
#include "platform/render/LayoutGroup.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UIFactory.h"
#include "platform/render/WorldInput.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectOf;
using engine::ui::Theme;

// Moves the hero with the left stick or W, A, S, D, turns it with the right stick, draws its aim
// line, and marks world taps with a ring. Scene-local: the test ground's only behaviour.
class GrassDriver : public engine::Component {
 public:
  // Any of these may be empty. When added content brings the hero, hero, laser and both sticks
  // stay unset, and the driver only marks taps.
  engine::Ref<GameObject> hero;
  engine::Ref<engine::Joystick> moveStick, aimStick;
  engine::Ref<engine::LineRenderer> laser, marker;
  engine::Ref<engine::Toggle> laserToggle;
  // World units per second, since Drive multiplies it by the frame time.
  float speed = 90;

  void Update() override {
    if (GameObject* h = hero.get()) Drive(h);
    Vector2 tap;
    if (engine::WorldInput::TapBegan() && engine::WorldInput::PointerWorldPosition(tap))
      if (engine::LineRenderer* m = marker.get()) {
        // Twenty-four points, 15 degrees apart, on a circle of radius 7 around the tap. The last
        // one stands at 345 degrees; the marker's loop flag closes the gap back to the first.
        std::vector<Vector2> ring;
        for (int i = 0; i < 24; ++i) {
          float a = engine::kPi * 2 * static_cast<float>(i) / 24;
          ring.push_back(tap + Vector2{engine::Cos(a), engine::Sin(a)} * 7);
        }
        m->SetPositions(ring);
      }
  }

 private:
  void Drive(GameObject* h) {
    Vector2 move;
    // The stick gives the base direction and each held key overrides its own axis. The later test
    // wins, so W with S gives -1 and A with D gives +1.
    if (moveStick) move = moveStick->Direction();
    if (engine::Input::GetKey(engine::KeyCode::W)) move.y = 1;
    if (engine::Input::GetKey(engine::KeyCode::S)) move.y = -1;
    if (engine::Input::GetKey(engine::KeyCode::A)) move.x = -1;
    if (engine::Input::GetKey(engine::KeyCode::D)) move.x = 1;
    // Only vectors longer than 1 are shortened: W with D gives (1, 1), which becomes about (0.71,
    // 0.71), so diagonals are no faster. A half-tilted stick keeps its length of 0.5 and moves at
    // 45 units a second.
    if (move.Length() > 1) move = move.Normalized();
    h->transform()->Translate(move * speed * engine::Time::deltaTime);
    // A centred stick leaves the last rotation alone. The -90 is there because the hero faces
    // along its up axis: aiming right, (1, 0), has angle 0 and needs a rotation of -90.
    Vector2 aim = aimStick ? aimStick->Direction() : Vector2{};
    if (aim.x != 0 || aim.y != 0)
      h->transform()->SetRotation(engine::Atan2(aim.y, aim.x) * engine::kRad2Deg - 90);

    if (engine::LineRenderer* l = laser.get()) {
      // A missing toggle counts as switched on.
      l->SetEnabled(!laserToggle || laserToggle->isOn());
      // Taken after the move and the turn, so the line matches this frame's pose. It starts 10
      // units ahead of the hero's centre and runs 120 further.
      Vector2 from = h->transform()->position2D() + h->transform()->up() * 10;
      l->SetPositions({from, from + h->transform()->up() * 120});
    }
  }
};

// The playing field's edge.
constexpr Vector2 kFieldMin{-420, -280}, kFieldMax{420, 280};

// A function-local static is created on first use, so content can be added before or after the
// scene is registered, whatever order the program starts in.
std::vector<std::function<void(const GrassGround&)>>& Content() {
  static std::vector<std::function<void(const GrassGround&)>> c;
  return c;
}

// Creates a sprite object whose longer side measures size world units. A sprite that fails to load
// still gives an object, with its renderer's size left as it was.
GameObject* Place(const std::string& name, const std::string& sprite, Vector2 at, float size,
                  int order, float rotation = 0) {
  GameObject* go = engine::NewObject(name);
  go->transform()->SetPosition(at);
  go->transform()->SetRotation(rotation);
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::Sprite::Load(sprite);
  if (sr->sprite) {
    // One factor for both sides keeps the proportions: a 200 by 100 sprite at size 20 gets k = 0.1
    // and becomes 20 by 10.
    float k = size / static_cast<float>(std::max(sr->sprite->width(), sr->sprite->height()));
    sr->size = {sr->sprite->width() * k, sr->sprite->height() * k};
  }
  sr->sortingOrder = order;
  return go;
}

// The world; the stand-in hero (and its zombie and aim line) only when no content brings one.
engine::Camera* BuildWorld(GrassDriver* driver, bool standIn) {
  // Rotation comes before order in this table, while Place takes order before rotation; keep the
  // two apart when adding rows.
  struct Prop {
    const char* name;
    const char* sprite;
    Vector2 at;
    float size, rotation;
    int order;
  };
  // The orders layer the scene: patches at -10, tufts at 0, small props at 1, the lines on the
  // ground at 2, zombie and hero at 3 and 4, trees at 5 above them, and the aim line at 6.
  static const Prop kProps[] = {
      {"Patch", "sprites/grass_patch.svg", {-120, 60}, 150, 0, -10},
      {"Patch", "sprites/grass_patch.svg", {140, -70}, 180, 160, -10},
      {"Patch", "sprites/grass_patch.svg", {20, 180}, 140, 30, -10},
      {"Patch", "sprites/grass_patch.svg", {-260, -160}, 170, 80, -10},
      {"Patch", "sprites/grass_patch.svg", {300, 150}, 160, -40, -10},
      {"Rock", "sprites/rock.svg", {70, 30}, 20, 15, 1},
      {"Rock", "sprites/rock.svg", {-150, 10}, 16, -30, 1},
      {"Rock", "sprites/rock.svg", {240, -190}, 24, 60, 1},
      {"Rock", "sprites/rock.svg", {-330, 120}, 18, 10, 1},
      {"Crate", "sprites/crate.svg", {-45, -40}, 18, 8, 1},
      {"Crate", "sprites/crate.svg", {-27, -42}, 18, -5, 1},
      {"Crate", "sprites/crate.svg", {-36, -24}, 18, 20, 1},
      {"Bush", "sprites/bush.svg", {110, -25}, 26, 0, 1},
      {"Bush", "sprites/bush.svg", {-95, 85}, 24, 40, 1},
      {"Bush", "sprites/bush.svg", {330, -40}, 28, 10, 1},
      {"Bush", "sprites/bush.svg", {-250, -60}, 26, 70, 1},
      {"Tree", "sprites/tree.svg", {-200, 130}, 70, 0, 5},
      {"Tree", "sprites/tree.svg", {210, 40}, 80, 60, 5},
      {"Tree", "sprites/tree.svg", {120, 190}, 60, 20, 5},
      {"Tree", "sprites/tree.svg", {-340, -200}, 75, 45, 5},
      {"Tree", "sprites/tree.svg", {360, -210}, 65, 10, 5},
  };
  for (const Prop& p : kProps) Place(p.name, p.sprite, p.at, p.size, p.order, p.rotation);
  // Tufts scattered over the field on a sunflower spiral: even, and the same every time.
  for (int i = 1; i < 90; ++i) {
    // Each step turns by the golden angle and the radius grows with the square root of i, which
    // keeps the density even. The factors 1.1 and 0.75 flatten the disc to the field's shape: at i
    // = 89 the radius is about 377, so it reaches about 415 across and 283 up, near the edges at
    // 420 and 280.
    float a = static_cast<float>(i) * 137.508f * engine::kDeg2Rad;
    float r = 40 * std::sqrt(static_cast<float>(i));
    Vector2 at{engine::Cos(a) * r * 1.1f, engine::Sin(a) * r * 0.75f};
    // Size and rotation derive from i instead of a random source: sizes run 9..12 and rotations
    // -30..29. For i = 1 that is size 10 and 47 - 30 = 17 degrees.
    Place("Tuft", "sprites/grass_tuft.svg", at, 9 + static_cast<float>(i % 4), 0,
          static_cast<float>((i * 47) % 60) - 30);
  }

  // Stays null when content brings the hero; the camera then starts with nothing to follow, and
  // the driver skips movement.
  GameObject* hero = nullptr;
  if (standIn) {
    GameObject* zombie = Place("Zombie", "sprites/zombie.svg", {60, 80}, 22, 3, 200);
    auto* breath = zombie->AddComponent<engine::Animation>();
    breath->ScalePulse(0.08f, 1.2f);
    breath->wrapMode = engine::Animation::WrapMode::Loop;
    breath->playOnStart = true;
    hero = Place("Player", "sprites/hero.svg", {0, 0}, 22, 4);
    hero->tag = "Player";
  }

  // The edge of the playing field, as the map's boundary line would be drawn.
  GameObject* edge = engine::NewObject("LineOutMap");
  auto* line = edge->AddComponent<engine::LineRenderer>();
  // Four corners in order round the field; loop adds the fourth side.
  line->SetPositions(
      {kFieldMin, {kFieldMax.x, kFieldMin.y}, kFieldMax, {kFieldMin.x, kFieldMax.y}});
  line->loop = true;
  line->SetWidth(3);
  line->SetColor(Color::Hex(0x6b4a2b));
  line->sortingOrder = 2;

  engine::LineRenderer* beam = nullptr;
  if (standIn) {
    GameObject* laser = engine::NewObject("Laser");
    beam = laser->AddComponent<engine::LineRenderer>();
    beam->startWidth = 1.2f;
    beam->endWidth = 0.3f;
    beam->startColor = Color::Hex(0xff3b30, 0.85f);
    beam->endColor = Color::Hex(0xff3b30, 0.0f);
    beam->sortingOrder = 6;
  }

  GameObject* ring = engine::NewObject("TapMarker");
  auto* mark = ring->AddComponent<engine::LineRenderer>();
  mark->loop = true;
  mark->SetWidth(1.5f);
  mark->SetColor(Color::Hex(0xf5f1e8, 0.8f));
  mark->sortingOrder = 2;

  GameObject* cam = engine::NewObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition(engine::Vector3(0, 0, -10));
  auto* camera = cam->AddComponent<engine::Camera>();
  // The same 130 is the zoom slider's starting value and the text of its label in BuildUI; change
  // all three together.
  camera->orthographicSize = 130;
  camera->backgroundColor = Color::Hex(0x4e7d3a);
  camera->follow = hero;

  driver->hero = hero;
  driver->laser = beam;
  driver->marker = mark;
  return camera;
}

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                    float size, Vector2 at, Vector2 box, engine::TextAnchor align) {
  engine::Text* t = engine::ui::CreateText(parent, name, text, size);
  t->alignment = align;
  // Anchor and pivot both sit at the top left, so at is the offset of the box's own top-left
  // corner from the parent's, and moving down means a negative y.
  RectOf(t->gameObject())->anchorMin = RectOf(t->gameObject())->anchorMax = {0, 1};
  RectOf(t->gameObject())->pivot = {0, 1};
  RectOf(t->gameObject())->anchoredPosition = at;
  RectOf(t->gameObject())->sizeDelta = box;
  return t;
}

// The same top-left placement as in Label, for elements that already exist.
void TopLeft(engine::RectTransform* rt, Vector2 at, Vector2 size) {
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0, 1};
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
}

// A scrolled list, left below the font panel.
void BuildList(GameObject* canvas) {
  using engine::TextAnchor;
  engine::ScrollRect* list = engine::ui::CreateScrollView(canvas, "Rewards");
  // The info panel starts at -30 and is 250 high, so it ends at -280; starting here leaves a gap
  // of 20.
  TopLeft(RectOf(list->gameObject()), {30, -300}, {560, 400});
  GameObject* content = list->content->gameObject();
  // Relies on CreateScrollView having put a LayoutGroup on the content object, as the result is
  // used without a test.
  auto* layout = content->GetComponent<engine::LayoutGroup>();
  layout->padTop = layout->padBottom = 6;
  for (int i = 1; i <= 20; ++i) {
    engine::Image* row =
        engine::ui::CreateImage(content, "Item " + std::to_string(i),
                                i % 2 ? Color::Hex(0x2a3430, 0.9f) : Color::Hex(0x323d38, 0.9f));
    row->cornerRadius = 8;
    RectOf(row->gameObject())->sizeDelta = {0, 70};
    engine::Image* icon = engine::ui::CreateImage(row->gameObject(), "Icon", Color::White(),
                                                  engine::Sprite::Load("sprites/coin.svg"));
    icon->preserveAspect = true;
    RectOf(icon->gameObject())->Place({0, 0.5f}, {50, 50}, {18, 0});
    engine::Text* t = engine::ui::CreateText(
        row->gameObject(), "Text",
        "Reward " + std::to_string(i) + " — " + std::to_string(25 * i) + " coins", 32);
    t->alignment = TextAnchor::MiddleLeft;
    RectOf(t->gameObject())->Stretch(84, 0, 12, 0);
  }
}

// The widget panels; the list and the stand-in's sticks only with the stand-in hero, since the
// fight puts its controls there.
void BuildUI(GrassDriver* driver, bool standIn) {
  using engine::TextAnchor;
  GameObject* canvas = engine::ui::CreateCanvas("Canvas");

  // Left: what the screen is and the font check.
  engine::Image* info = engine::ui::CreateImage(canvas, "Info", Theme::Panel());
  info->cornerRadius = 18;
  TopLeft(RectOf(info->gameObject()), {30, -30}, {760, 250});
  engine::Text* title = Label(info->gameObject(), "Title", "Grass — test ground", 44, {28, -22},
                              {700, 60}, TextAnchor::MiddleLeft);
  title->bold = true;
  title->color = Theme::Accent();
  Label(info->gameObject(), "Glyphs", "Infinity ∞ — █", 56, {28, -92}, {700, 76},
        TextAnchor::MiddleLeft);
  Label(info->gameObject(), "Cyrillic", "Кириллица: трава, зомби, монеты", 32, {28, -176},
        {700, 48}, TextAnchor::MiddleLeft)
      ->color = Theme::Light().WithAlpha(0.8f);

  if (standIn) BuildList(canvas);

  // Right: the widgets.
  engine::Image* panel = engine::ui::CreateImage(canvas, "Controls", Theme::Panel());
  panel->cornerRadius = 18;
  engine::RectTransform* prt = RectOf(panel->gameObject());
  // Anchored and pivoted at the top right, so negative offsets move the panel inwards from that
  // corner.
  prt->anchorMin = prt->anchorMax = prt->pivot = {1, 1};
  prt->anchoredPosition = {-30, -30};
  prt->sizeDelta = {600, 520};
  GameObject* p = panel->gameObject();

  engine::Button* button = engine::ui::CreateButton(p, "Button", "Press me");
  TopLeft(RectOf(button->gameObject()), {28, -28}, {280, 96});
  engine::Text* clicks =
      Label(p, "Clicks", "Clicks: 0", 40, {332, -28}, {240, 96}, TextAnchor::MiddleLeft);
  // The listener outlives this function and cannot change a plain captured int, so the count lives
  // on the heap and is shared with the lambda.
  auto count = std::make_shared<int>(0);
  // Listeners hold Refs and test them at each call instead of keeping bare pointers to widgets.
  engine::Ref<engine::Text> clicks_ref = clicks;
  engine::Ref<engine::Image> face = button->gameObject()->GetComponent<engine::Image>();
  button->onClick.AddListener([count, clicks_ref, face] {
    ++*count;
    if (clicks_ref) clicks_ref->text = "Clicks: " + std::to_string(*count);
    if (face) face->color = *count % 2 ? Color::Hex(0x5cb85c) : Theme::Accent();
  });

  engine::Text* zoom =
      Label(p, "ZoomLabel", "Zoom 130", 34, {28, -150}, {540, 48}, TextAnchor::MiddleLeft);
  engine::Slider* slider = engine::ui::CreateSlider(p, "Zoom", 80, 200, 130);
  TopLeft(RectOf(slider->gameObject()), {28, -204}, {544, 56});
  engine::Ref<engine::Text> zoom_ref = zoom;
  // Only the label is rounded: 129.6 shows as 130 while the camera gets 129.6. The camera is
  // looked up at each change, so none has to be passed into BuildUI.
  slider->onValueChanged.AddListener([zoom_ref](float v) {
    if (zoom_ref) zoom_ref->text = "Zoom " + std::to_string(static_cast<int>(std::lround(v)));
    if (engine::Camera* c = engine::Camera::main()) c->orthographicSize = v;
  });

  engine::Toggle* toggle = engine::ui::CreateToggle(p, "Laser", "Aim line", true);
  TopLeft(RectOf(toggle->gameObject()), {28, -290}, {540, 64});

  engine::InputField* field = engine::ui::CreateInputField(p, "Name", "Type a name…");
  field->characterLimit = 16;
  TopLeft(RectOf(field->gameObject()), {28, -382}, {544, 90});
  engine::Ref<engine::Text> title_ref = title;
  // An empty name restores the starting title, so this literal has to match the one given to the
  // Title label above.
  field->onEndEdit.AddListener([title_ref](const std::string& name) {
    if (title_ref) title_ref->text = name.empty() ? "Grass — test ground" : "Hello, " + name;
  });

  driver->laserToggle = toggle;
  if (!standIn) return;
  // Bottom corners: the two sticks.
  engine::Joystick* move = engine::ui::CreateJoystick(canvas, "StickMove", 280);
  RectOf(move->gameObject())->Place({0, 0}, {280, 280}, {60, 60});
  // With the pivot in the same corner as the anchor, the 60 offsets measure from the screen's
  // corner to the stick's edge. The right stick mirrors this with -60.
  RectOf(move->gameObject())->pivot = {0, 0};
  engine::Joystick* aim = engine::ui::CreateJoystick(canvas, "StickRotate", 280);
  RectOf(aim->gameObject())->Place({1, 0}, {280, 280}, {-60, 60});
  RectOf(aim->gameObject())->pivot = {1, 0};

  driver->moveStick = move;
  driver->aimStick = aim;
}

}  // namespace

void RegisterGrassScene() {
  engine::SceneManager::Register("Grass", [] {
    engine::BuildScope build;
    GameObject* ground = engine::NewObject("Ground");
    auto* driver = ground->AddComponent<GrassDriver>();
    bool standIn = Content().empty();
    engine::Camera* camera = BuildWorld(driver, standIn);
    BuildUI(driver, standIn);
    GrassGround g{camera, kFieldMin, kFieldMax};
    // Runs last, when the camera and canvas already exist. A callback must not call
    // AddGrassContent, because growing the vector would invalidate this loop's iterators.
    for (auto& add : Content()) add(g);
  });
}

void AddGrassContent(std::function<void(const GrassGround&)> add) {
  // Entries stay in the list, so a callback runs again at each build and must not rely on objects
  // from an earlier one.
  Content().push_back(std::move(add));
}
