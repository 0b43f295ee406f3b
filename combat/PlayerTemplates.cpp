/*
 * Builds the hero, projectiles, weapons, icons and weapon bar in code and registers the spawnable
 * ones as named templates. The pieces find each other by name: RegisterPlayerTemplates registers a
 * weapon under a prefix and its NameItem, FillByModel writes the same strings into the slot lists,
 * and BuildWeaponBar looks up the hero's children by the names BuildHeroBody gave them. The Body
 * builders make the shared physics and pictures, and thin wrappers add the components that act.
 * AddPlayerRound assembles a round and needs the Player template registered first.
 */
#include "combat/PlayerTemplates.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "combat/GameLoot.h"
#include "combat/GameSlots.h"
#include "combat/GrabberLoot.h"
#include "combat/GunController.h"
#include "combat/GunHands.h"
#include "combat/LootController.h"
#include "combat/Player.h"
#include "combat/WeaponTable.h"
#include "combat/bullet.h"
#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Animation.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
// Sets the hero's collider and also the base from which a fist's reach is measured, so changing it
// moves both.
constexpr float kBodyRadius = 6;
constexpr int kPoseCount = 3;
// Upper limit for the frames in AddPlayerRound; it must not be below GameSlots::kBarFrames, since
// std::clamp needs ordered bounds.
constexpr int kLongestSurvivalSet = 6;  // weapons of the longest survival set

// Where each kind of firearm sits in the hand: drawn size and the muzzle's distance ahead of the
// body's centre (world units, the hero faces +y).
struct Grip {
  Vector2 size;
  float muzzle;
};
Grip GripOf(TypeWeapon t) {
  switch (t) {
    case TypeWeapon::Pistol:
      return {{3.0f, 9.0f}, 15};
    case TypeWeapon::Rifle:
      return {{3.0f, 15.0f}, 20};
    case TypeWeapon::Shotgun:
      return {{3.8f, 14.0f}, 19};
    case TypeWeapon::Sniper:
      return {{2.6f, 16.0f}, 21};
    // Types without a firearm get an empty picture and a muzzle at the edge of the body.
    default:
      return {{0, 0}, kBodyRadius};
  }
}

// Accepts exactly a # and six hex digits, such as #2d5aa5; an empty or malformed tint becomes
// white.
Color TintOf(const std::string& hex) {
  if (hex.size() == 7 && hex[0] == '#') {
    char* end = nullptr;
    unsigned long v = std::strtoul(hex.c_str() + 1, &end, 16);
    // The end pointer must have reached the terminator, so a text like #12x456, where parsing
    // stops at the x, is refused.
    if (end && *end == '\0') return Color::Hex(static_cast<uint32_t>(v));
  }
  return Color::White();
}

GameObject* Child(GameObject& parent, const std::string& name, Vector2 local = {}) {
  GameObject* c = engine::NewObject(name, &parent);
  c->transform()->SetLocalPosition({local.x, local.y, 0});
  return c;
}

// Everything made here shares the player's sorting layer, so the order alone decides the stacking:
// projectile 1, body 2, weapon 3, hands 4, muzzle flash 5. Keep these apart when adding a part.
engine::SpriteRenderer* AddSprite(GameObject& go, const std::string& path, Vector2 size, int order,
                                  Color tint = Color::White()) {
  auto* sr = go.AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::Sprite::Load(path);
  sr->size = size;
  sr->color = tint;
  sr->sortingLayer = Player::kSortingLayer;
  sr->sortingOrder = order;
  return sr;
}

// Called by both the hero and the projectile builder, so the rules hold whichever of the two is
// made first.
void MeetRules() {
  int hero = PlayerLayer(), shot = PlayerProjectileLayer();
  // Pellets of one shot start on the same spot and must not push each other apart.
  engine::Physics2D::IgnoreLayerCollision(shot, shot);
  engine::Physics2D::IgnoreLayerCollision(hero, shot);
}

// The hero's hands holding a firearm of pose 0 (pistol), 1 (rifle, sniper) or 2 (shotgun).
void AddHandsPose(GameObject& hero, int pose) {
  // Offsets from the hero's centre, with +y ahead. The pistol's hands are side by side at 8.5; the
  // longer weapons have one hand at 7 and the other further along the barrel.
  static const Vector2 kHands[kPoseCount][2] = {
      {{-1.8f, 8.5f}, {1.8f, 8.5f}},
      {{1.8f, 7.0f}, {-0.6f, 13.0f}},
      {{1.8f, 7.0f}, {-0.8f, 12.0f}},
  };
  // BuildWeaponBar finds the pose by this name and number, so the two spellings must stay the
  // same.
  GameObject* p = Child(hero, "HandsPose" + std::to_string(pose));
  for (int h = 0; h < 2; ++h) {
    GameObject* hand = Child(*p, h == 0 ? "HandL" : "HandR", kHands[pose][h]);
    AddSprite(*hand, "sprites/player/hand.svg", {4.2f, 4.2f}, 4);
  }
  // All poses start hidden; BuildWeaponBar hands them to GameSlots through CurrentHands.
  p->SetActive(false);
}

void BuildHero(GameObject& go) {
  // The body comes first because it brings the rigid body and audio source that Player::Start
  // looks up on the same object.
  BuildHeroBody(go);
  auto* p = go.AddComponent<Player>();
  p->speed = 95;                   // a little quicker than the ordinary zombies
  p->blood = "Blood";              // the fight effect of CombatTemplates
  go.AddComponent<GrabberLoot>();  // candy and other dropped loot is pulled in and taken once
}

void BuildProjectile(GameObject& go) {
  BuildProjectileBody(go);
  go.AddComponent<bullet>();
}

void BuildFirearm(GameObject& go, const WeaponStats& w) {
  auto* gun = go.AddComponent<GunController>();
  // Must equal the name under which RegisterPlayerTemplates registers BuildProjectile.
  gun->bulletTemplate = "PlayerBullet";
  BuildFirearmBody(go, w, *gun);
}

// The lambda supplies the hit component for each hand, so BuildFistsBody itself does not choose
// how it is added.
void BuildFists(GameObject& go, const WeaponStats& w) {
  BuildFistsBody(go, w, *go.AddComponent<GunHands>(),
                 [](GameObject& hand) { return hand.AddComponent<bullet>(); });
}

// Builds a transparent button over the whole frame, with the magazine panel and the weapon's
// picture as children. The panel must be created first to remain child 0.
void BuildIcon(GameObject& go, const WeaponStats& w) {
  auto* rt = go.AddComponent<engine::RectTransform>();
  rt->Stretch();
  auto* hit = go.AddComponent<engine::Image>();
  hit->color = Color::Clear();  // the whole frame takes the press
  auto* button = go.AddComponent<engine::Button>();
  // Child 0 / child 0: the magazine text.
  GameObject* panel = engine::NewObject("AmmoPanel", &go);
  auto* prt = panel->AddComponent<engine::RectTransform>();
  prt->Place({1, 0}, {80, 46}, {-4, 4});
  prt->pivot = {1, 0};
  auto* pimg = panel->AddComponent<engine::Image>();
  pimg->color = Color(0, 0, 0, 0.55f);
  pimg->cornerRadius = 8;
  // The panel and the picture do not take presses themselves, so that the full-size image behind
  // them does.
  pimg->raycastTarget = false;
  GameObject* label = engine::NewObject("Ammo", panel);
  label->AddComponent<engine::RectTransform>()->Stretch();
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 36;
  text->bold = true;
  text->text = w.TypeWeapon == TypeWeapon::Hands ? "" : std::to_string(w.ammo_inMagazine);
  // Fists have no magazine. The panel is hidden rather than left out, which keeps the child
  // positions the same for all weapons.
  if (w.TypeWeapon == TypeWeapon::Hands) panel->SetActive(false);
  GameObject* picture = engine::NewObject("Picture", &go);
  picture->AddComponent<engine::RectTransform>()->Stretch(10, 14, 10, 10);
  auto* img = picture->AddComponent<engine::Image>();
  img->sprite = engine::Sprite::Load(w.icon);
  img->color = TintOf(w.tint);
  img->preserveAspect = true;
  img->raycastTarget = false;
  // The button's own image is transparent, so the visible picture is made its target graphic.
  button->targetGraphic = img;
}

// The pointer leads into the given GameSlots and is valid only as long as that object lives.
std::vector<std::string>* GameListOf(GameSlots& s, TypeWeapon t) {
  switch (t) {
    case TypeWeapon::Hands:
      return &s.ItemGame_Hands;
    case TypeWeapon::Pistol:
      return &s.ItemGame_Pistol;
    case TypeWeapon::Rifle:
      return &s.ItemGame_Rifle;
    case TypeWeapon::Shotgun:
      return &s.ItemGame_Shotgun;
    case TypeWeapon::Sniper:
      return &s.ItemGame_Sniper;
  }
  // Reached only by a value outside the listed types; FillByModel skips such a row.
  return nullptr;
}

// `prefix` + the row's NameItem at the row's IDNum of each weapon type's list.
template <class ListOf>
void FillByModel(const std::string& prefix, ListOf listOf) {
  // A list grows to fit the largest IDNum and is not shortened: a first row with IDNum 2 makes
  // three entries, with 0 and 1 empty until their rows come. Two rows of one type with the same
  // IDNum leave the later name. IDNum must not be negative, as it is used as an index.
  for (const WeaponStats& w : WeaponTable::All()) {
    std::vector<std::string>* list = listOf(w.TypeWeapon);
    if (!list) continue;
    if (list->size() <= static_cast<size_t>(w.IDNum))
      list->resize(static_cast<size_t>(w.IDNum) + 1);
    (*list)[static_cast<size_t>(w.IDNum)] = prefix + w.NameItem;
  }
}

engine::Text* AddText(GameObject& parent, const std::string& name, const std::string& value,
                      Vector2 at, Vector2 size, Vector2 pos, float fontSize) {
  GameObject* go = engine::NewObject(name, &parent);
  go->AddComponent<engine::RectTransform>()->Place(at, size, pos);
  auto* t = go->AddComponent<engine::Text>();
  t->text = value;
  t->fontSize = fontSize;
  return t;
}
}  // namespace

// Makes the hero without the Player component: layer, physics, figure, weapon anchor and hand
// poses. The returned renderer is the figure's, for callers that want to alter it.
engine::SpriteRenderer* BuildHeroBody(GameObject& go) {
  go.name = "Player";
  go.tag = "Player";
  go.layer = PlayerLayer();
  MeetRules();
  auto* body = go.AddComponent<engine::Rigidbody2D>();
  // Contacts must not spin the hero, because its rotation is the aim that Player::FaceAlong sets.
  body->SetFixedRotation(true);
  body->SetLinearDamping(10);  // comes to rest quickly once the keys are let go
  body->SetMass(1);
  go.AddComponent<engine::CircleCollider2D>(kBodyRadius);
  engine::SpriteRenderer* figure = AddSprite(go, "sprites/player/body.svg", {17, 17}, 2);
  go.AddComponent<engine::AudioSource>();
  // BuildWeaponBar looks this child up by name and gives it to GameSlots as the parent for
  // weapons.
  Child(go, "WeaponAnchor");
  for (int pose = 0; pose < kPoseCount; ++pose) AddHandsPose(go, pose);
  return figure;
}

void BuildProjectileBody(GameObject& go) {
  go.layer = PlayerProjectileLayer();
  MeetRules();
  auto* body = go.AddComponent<engine::Rigidbody2D>();
  // The weapon's fixed impulse over this mass is the flight speed of the weapon table.
  body->SetMass(GunController::kImpulse / WeaponTable::BulletSpeed());
  body->SetBullet(true);
  body->SetFixedRotation(true);
  go.AddComponent<engine::CircleCollider2D>(1.0f);
  auto* sr = AddSprite(go, "sprites/effects/tracer.svg", {1.6f, 4.8f}, 1);
  // The pivot lies near the tip: of the 4.8 length, about 4.1 trails behind the body's centre and
  // 0.7 lies ahead.
  sr->pivot = {0.5f, 0.85f};
}

// Copies the weapon's row into the gun, then adds its sound source, muzzle points, aiming line and
// picture. Everything is placed from the grip's muzzle distance, so a new kind of firearm needs
// its own case in GripOf.
void BuildFirearmBody(GameObject& go, const WeaponStats& w, Firearm& gun) {
  gun.shootSound = w.shootSound;
  gun.damage = w.damage;
  gun.timeWaitShoot = w.timeWaitShoot;
  gun.scatter = w.scatter;
  gun.timeWaitReload = w.timeWaitReload;
  gun.sizeMagazine = w.sizeMagazine;
  gun.ammo_inMagazine = w.ammo_inMagazine;
  gun.countBullet = w.countBullet;
  go.AddComponent<engine::AudioSource>();
  Grip grip = GripOf(w.TypeWeapon);
  Child(go, "FirePoint", {0, grip.muzzle});
  // The aiming line shows how far the weapon reaches.
  GameObject* laser = Child(go, "Laser");
  auto* line = laser->AddComponent<engine::LineRenderer>();
  // The points are local to the weapon, so the line turns with the hero without being updated.
  line->useWorldSpace = false;
  // Lifetime times flight speed is the distance a projectile covers before it expires, so the line
  // stays right when either changes.
  float reach = GunController::kBulletLifetime * WeaponTable::BulletSpeed();
  line->SetPositions({{0, grip.muzzle}, {0, grip.muzzle + reach}});
  line->SetWidth(0.6f);
  line->startColor = Color(1, 0.25f, 0.2f, 0.35f);
  // Same colour as the start but with no opacity, so the line fades out towards its end.
  line->endColor = Color(1, 0.25f, 0.2f, 0.0f);
  line->sortingLayer = Player::kSortingLayer;
  Child(go, "FlashPoint", {0, grip.muzzle + 0.5f});
  // The picture is placed by its centre, half its length behind the muzzle. A rifle of length 15
  // with its muzzle at 20 is centred at 12.5 and covers 5 to 20.
  GameObject* picture = Child(go, "Picture", {0, grip.muzzle - grip.size.y * 0.5f});
  AddSprite(*picture, w.sprite, grip.size, 3, TintOf(w.tint));
}

// Builds two mirrored hands, each with a picture, a hit box and a punch animation, and stores them
// in the Fists given. The callback adds the hit component and may return null, which leaves that
// hand without damage settings.
void BuildFistsBody(GameObject& go, const WeaponStats& w, Fists& hands,
                    const std::function<bullet*(GameObject& hand)>& hitBox) {
  go.AddComponent<engine::AudioSource>();
  for (int h = 0; h < 2; ++h) {
    // The 7.5 ahead is subtracted again when the box's top is worked out below; change both
    // together.
    GameObject* hand = Child(go, h == 0 ? "HandL" : "HandR", {h == 0 ? -4.0f : 4.0f, 7.5f});
    AddSprite(*hand, w.sprite, {5, 5}, 4, TintOf(w.tint));
    // The hit box reaches `reach` beyond the body while the fist is thrown forward.
    float top = kBodyRadius + w.reach - 7.5f;
    // The corners are local to the hand. With a reach of 10 the top is 6 + 10 - 7.5 = 8.5, which
    // with the hand resting at 7.5 is 16 from the body's centre: radius plus reach.
    auto* box = hand->AddComponent<engine::PolygonCollider2D>(
        std::vector<Vector2>{{-2.5f, -2.5f}, {2.5f, -2.5f}, {2.5f, top}, {-2.5f, top}});
    box->SetTrigger(true);
    // Starts switched off, so a resting fist touches nothing until the box is enabled for a punch.
    box->SetEnabled(false);
    auto* punch = hand->AddComponent<engine::Animation>();
    // The fist is 4.5 units out at 0.07 and back at rest at kSwingTime, which must therefore stay
    // above 0.07.
    punch->AddOffsetKey(0, {0, 0})
        .AddOffsetKey(0.07f, {0, 4.5f})
        .AddOffsetKey(Fists::kSwingTime, {0, 0});
    if (bullet* b = hitBox(*hand)) {
      b->hands = true;
      // Fists deal this constant; the damage in the weapon's row is not used for them.
      b->Damage.Value = Fists::kDamage;
    }
    (h == 0 ? hands.lHands : hands.rHands) = hand;
  }
}

// The index is remembered, but its name is checked on each call, so a layer table that was reset
// or reassigned leads to a new lookup instead of a stale number.
int PlayerLayer() {
  static int layer = -1;
  if (layer < 0 || engine::LayerMask::LayerToName(layer) != "Player")
    layer = engine::LayerMask::NameToLayerOrClaim("Player", 8);
  return layer;
}

// Works as PlayerLayer does. The two must give different layers, or the rules in MeetRules would
// also stop the hero from meeting its own layer.
int PlayerProjectileLayer() {
  static int layer = -1;
  if (layer < 0 || engine::LayerMask::LayerToName(layer) != "PlayerProjectile")
    layer = engine::LayerMask::NameToLayerOrClaim("PlayerProjectile", 9);
  return layer;
}

// Has to run before anything here is instantiated. The prefixes must match those in
// FillWeaponTemplateLists and FillWeaponIconLists, since the slots hold only names.
void RegisterPlayerTemplates() {
  engine::Templates::Register("Player", BuildHero);
  engine::Templates::Register("PlayerBullet", BuildProjectile);
  engine::Templates::Register("MuzzleFlash", [](GameObject& go) {
    auto* sr = AddSprite(go, "sprites/effects/muzzle_flash.svg", {5, 6}, 5);
    sr->pivot = {0.5f, 0.1f};
  });
  for (const WeaponStats& w : WeaponTable::All()) {
    // The lambdas capture their own copy of the row, so a template built later does not depend on
    // the loop or on the table's storage.
    WeaponStats row = w;
    if (row.TypeWeapon == TypeWeapon::Hands)
      engine::Templates::Register("Weapon_" + row.NameItem,
                                  [row](GameObject& go) { BuildFists(go, row); });
    else
      engine::Templates::Register("Weapon_" + row.NameItem,
                                  [row](GameObject& go) { BuildFirearm(go, row); });
    engine::Templates::Register("WeaponIcon_" + row.NameItem,
                                [row](GameObject& go) { BuildIcon(go, row); });
  }
}

void FillWeaponIconLists(WeaponIconLists& lists) {
  FillByModel("WeaponIcon_", [&lists](TypeWeapon t) { return lists.IconList(t); });
}

// Fills both weapons and icons by the same type and IDNum, so one index finds a weapon and its
// icon.
void FillWeaponTemplateLists(GameSlots& slots) {
  FillByModel("Weapon_", [&slots](TypeWeapon t) { return GameListOf(slots, t); });
  FillWeaponIconLists(slots);
}

// Makes only the widgets and returns handles to them, with no GameSlots attached; BuildWeaponBar
// adds that and connects the reload button.
WeaponBarParts BuildWeaponBarParts(GameObject* canvas, int frames) {
  WeaponBarParts out;
  // At least one frame is made even when zero or a negative count is asked for.
  const int kSlots = std::max(frames, 1);
  // Frames at the touch floor (48 dp), along the bottom edge between the sticks; a six-weapon
  // set makes the bar longer, never the frames smaller.
  constexpr float kFrame = 140, kGap = 10, kBottom = 12;
  GameObject* bar = engine::NewObject("WeaponBar", canvas);
  // There is one gap fewer than there are frames: three take 3 * 140 + 2 * 10 = 440, six take 890.
  const float width = kSlots * kFrame + (kSlots - 1) * kGap;
  bar->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {width, kFrame}, {0, kBottom});
  bar->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};
  out.bar = bar;
  for (int i = 0; i < kSlots; ++i) {
    GameObject* frame = engine::NewObject("Slot" + std::to_string(i), bar);
    // Frame i starts at i * 150 from the bar's left edge; the pivot set next makes that its left
    // corner.
    frame->AddComponent<engine::RectTransform>()->Place({0, 0}, {kFrame, kFrame},
                                                        {i * (kFrame + kGap), 0});
    frame->GetComponent<engine::RectTransform>()->pivot = {0, 0};
    auto* bg = frame->AddComponent<engine::Image>();
    bg->color = GameSlots::kFrameColor;
    bg->cornerRadius = 16;
    // Child 0: what an empty slot shows; hidden once a weapon's icon sits in the frame.
    engine::Text* empty =
        AddText(*frame, "Empty", "\u2014", {0.5f, 0.5f}, {kFrame, kFrame}, {0, 0}, 48);
    empty->color = Color(1, 1, 1, 0.3f);
    out.frames.emplace_back(frame);
  }
  // The account's pools: a small table at the top left, under the round's counts (the bottom
  // row belongs to the sticks and the bar).
  constexpr float kCell = 280, kRowH = 40;
  GameObject* pools = engine::NewObject("AmmoPools", canvas);
  pools->AddComponent<engine::RectTransform>()->Place({0, 1}, {2 * kCell + 16, 3 * kRowH + 16},
                                                      {24, -220});
  auto* pbg = pools->AddComponent<engine::Image>();
  pbg->color = Color(0.08f, 0.1f, 0.09f, 0.7f);
  pbg->cornerRadius = 16;
  pbg->raycastTarget = false;
  // The counts go into out.pools in this order and from there to SlotsAmmoWeapon, so reordering
  // the names changes which index shows which pool.
  static const char* kPools[] = {"Pistol", "Rifle", "Shotgun", "Sniper", "Special"};
  for (int i = 0; i < 5; ++i) {
    // Two columns filled row by row: the fifth pool, i = 4, goes to column 0 and row 2, at x 16
    // and y -88. A label of 160 and a count of 110 fit in the 280 cell.
    float x = 16 + kCell * static_cast<float>(i % 2), y = -8 - kRowH * static_cast<float>(i / 2);
    engine::Text* label = AddText(*pools, std::string(kPools[i]) + "Label", kPools[i], {0, 1},
                                  {160, kRowH}, {x, y}, 34);
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->wrap = false;
    label->color = Color::Hex(0xc9cbc4);
    label->gameObject()->GetComponent<engine::RectTransform>()->pivot = {0, 1};
    // Starts at 0 and is only a display; its text is left for the holder of the returned handles
    // to update.
    engine::Text* count = AddText(*pools, kPools[i], "0", {0, 1}, {110, kRowH}, {x + 160, y}, 34);
    count->alignment = engine::TextAnchor::MiddleRight;
    count->wrap = false;
    count->gameObject()->GetComponent<engine::RectTransform>()->pivot = {0, 1};
    count->bold = true;
    out.pools.emplace_back(count);
  }
  // The reload button, right of the magazine in the row above the bar.
  GameObject* reload = engine::NewObject("Reload", canvas);
  // Its lower edge is at 12 + 140 + 13 = 165, just clear of the frames.
  reload->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {210, 135},
                                                       {125, kBottom + kFrame + 13});
  reload->GetComponent<engine::RectTransform>()->pivot = {0, 0};
  auto* rimg = reload->AddComponent<engine::Image>();
  rimg->color = Color::Hex(0x2d5aa5);
  rimg->cornerRadius = 14;
  out.reload = reload->AddComponent<engine::Button>();
  engine::Text* rtext = AddText(*reload, "Label", "Reload", {0.5f, 0.5f}, {210, 135}, {0, 0}, 38);
  rtext->bold = true;
  return out;
}

// Builds the widgets, attaches GameSlots to the bar and connects the two. A null player is
// accepted and leaves the weapon anchor and hand poses unset.
GameSlots* BuildWeaponBar(GameObject* canvas, GameObject* player, int frames) {
  WeaponBarParts parts = BuildWeaponBarParts(canvas, frames);
  auto* slots = parts.bar->AddComponent<GameSlots>();
  FillWeaponTemplateLists(*slots);
  if (player) {
    slots->childWeapon = player->FindChild("WeaponAnchor");
    for (int pose = 0; pose < kPoseCount; ++pose)
      slots->CurrentHands[static_cast<size_t>(pose)] =
          player->FindChild("HandsPose" + std::to_string(pose));
  }
  slots->CanvasSlots = parts.frames;
  slots->SlotsAmmoWeapon = parts.pools;
  // The listener holds a Ref and checks it on each press, so a press after the slots are gone does
  // nothing.
  parts.reload->onClick.AddListener([ref = engine::Ref<GameSlots>(slots)] {
    if (GameSlots* s = ref.get()) s->GunReload();
  });
  return slots;
}

// Creates the account, the loot receiver, the hero and the weapon bar, in that order, because the
// grabber needs the receiver and the bar needs the hero's children.
PlayerRound AddPlayerRound(GameObject* canvas, Vector2 at, engine::Camera* camera) {
  PlayerRound r;
  r.account = engine::NewObject("Account");
  {
    // The account seeds a new save before the inventory opens it.
    engine::BuildScope build;
    r.account->AddComponent<InventoryController>();
    r.account->AddComponent<DataUser>();
  }
  // The receiver of handed-over loot, beside the scene's loot holder.
  GameObject* loot = engine::NewObject("LootController");
  loot->AddComponent<LootController>();
  auto* receiver = loot->AddComponent<GameLoot>();
  r.hero = engine::Instantiate("Player", at);
  // Without a hero there is nothing to hold weapons, so the round is returned with no bar built.
  if (!r.hero) return r;
  if (auto* grabber = r.hero->GetComponent<GrabberLoot>()) grabber->GameLoot = receiver;
  // This is the camera that Player::MoveCamera keeps centred on the hero.
  if (Player* p = r.hero->GetComponent<Player>()) p->cam = camera;
  // One frame per slot of the loadout this scene takes (a survival set may hold six).
  // (The inventory opens only when the scene's build ends; the set's length is in the store.)
  int frames = GameSlots::kBarFrames;
  // In survival the stored set length is held between kBarFrames and 6, so a stored 9 gives 6 and
  // a short or empty set still gets the usual bar. Other scenes use kBarFrames.
  if (engine::SceneManager::ActiveSceneName() == "MapSurvival")
    frames = std::clamp(engine::Prefs::GetInt("SurvivalModeSelectedSet.Length"), frames,
                        kLongestSurvivalSet);
  r.slots = BuildWeaponBar(canvas, r.hero, frames);
  return r;
}
