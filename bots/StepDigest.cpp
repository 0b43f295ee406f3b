/*
 * Turns the scene's state into one number per fixed step and writes it out as text. The start hook
 * opens the file and hands a StepDigest to the runtime, whose FixedStep then prints a line; the
 * exit hook takes it down again. The hash and the per-object lines both walk the scene through
 * ForEachState, so they cover the same objects in the same order.
 */
#include "bots/StepDigest.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "combat/Enemy.h"
#include "combat/Player.h"
#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace {

// FNV-1a over the exact bits: any difference in any object shows.
struct Hash {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the bit pattern, not the value, so 0.0 and -0.0 give different digests although they
  // compare equal.
  void Float(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    Bytes(&u, sizeof u);
  }
};

// Visits every live object with its pose and health (enemy hit points, or 0 for other things).
template <class F>
void ForEachState(F&& f) {
  // The hash depends on the order of this list: the same objects visited in another order give
  // another digest.
  for (engine::GameObject* g : engine::Runtime::Get().Objects()) {
    if (g->IsDestroying() || !g->activeInHierarchy()) continue;
    const engine::Vector3 p = g->transform()->position();
    const Enemy* e = g->GetComponent<Enemy>();
    f(*g, p.x, p.y, g->transform()->rotation(), e ? e->curHp : 0.0f);
  }
}

class StepDigest : public engine::ISystem {
 public:
  StepDigest(std::FILE* out, bool objects) : out_(out), objects_(objects) {}
  int SystemOrder() const override { return 1000; }  // after physics has moved everything
  void FixedStep(float) override {
    int enemies = 0;
    // Counts by component, not by health: an enemy at no health still counts until it is being
    // destroyed or goes inactive.
    ForEachState([&](const engine::GameObject& g, float, float, float, float) {
      if (g.GetComponent<Enemy>()) ++enemies;
    });
    std::fprintf(out_, "%lld %016llx %a %d\n", engine::Time::fixedStepCount, SceneDigest(),
                 Player::curHp, enemies);
    if (!objects_) return;
    ForEachState([&](const engine::GameObject& g, float x, float y, float r, float hp) {
      std::fprintf(out_, "  %s %a %a %a %a\n", g.name.c_str(), x, y, r, hp);
    });
  }
  void Close() { std::fclose(out_); }

 private:
  std::FILE* out_;
  bool objects_;
};

StepDigest* g_digest = nullptr;

}  // namespace

unsigned long long SceneDigest() {
  Hash h;
  h.Float(Player::curHp);
  ForEachState([&](const engine::GameObject& g, float x, float y, float r, float hp) {
    h.Bytes(g.name.data(), g.name.size());
    h.Float(x);
    h.Float(y);
    h.Float(r);
    h.Float(hp);
  });
  return h.h;
}

void RegisterStepDigest() {
  engine::Application::AddFlag("digest", true,
                               "--digest FILE  write a per-step digest of positions and health");
  engine::Application::AddFlag("digest-objects", false,
                               "--digest-objects  add every object's state under each digest line");
  engine::Application::AddStartHook([](const engine::AppOptions& o) {
    // Without --digest nothing is set up, so --digest-objects has no effect by itself.
    if (!o.Has("digest")) return;
    std::FILE* f = std::fopen(o.Get("digest").c_str(), "w");
    if (!f) {
      std::cerr << "grimhold: cannot write the digest file " << o.Get("digest") << "\n";
      std::exit(2);
    }
    g_digest = new StepDigest(f, o.Has("digest-objects"));
    engine::Runtime::Get().AddSystem(g_digest);
  });
  engine::Application::AddExitHook([](const engine::AppOptions&) {
    if (!g_digest) return;
    // The system leaves the runtime before its file is closed and it is deleted, so no later step
    // can reach either.
    engine::Runtime::Get().RemoveSystem(g_digest);
    g_digest->Close();
    delete g_digest;
    g_digest = nullptr;
  });
}
