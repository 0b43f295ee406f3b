/*
 * Implements the inventory's painter by keeping the last value drawn on each object, so that a
 * test can install it, run a drawing operation and then look up what that object would show.
 */
#pragma once
// Widget state the inventory drew, by object: what a screen would show.
#include <map>
#include <string>

#include "inventory/InventoryScreen.h"

struct RecordingPainter : IInventoryPainter {
  struct State {
    std::string text;
    std::string picture;
    UiColor color, shadow;
    float opacity = -1;
    bool usable = false;
  };
  std::map<const engine::GameObject*, State> at;

  void SetText(engine::GameObject& g, const std::string& text) override { at[&g].text = text; }
  void SetPicture(engine::GameObject& g, const engine::PictureRef& p) override {
    at[&g].picture = p.name;
  }
  void SetColor(engine::GameObject& g, UiColor c) override { at[&g].color = c; }
  void SetShadowColor(engine::GameObject& g, UiColor c) override { at[&g].shadow = c; }
  void SetButtonState(engine::GameObject& g, float opacity, bool usable) override {
    at[&g].opacity = opacity;
    at[&g].usable = usable;
  }
  // Asking for an object that was never drawn on adds a default State, so it reads as empty texts
  // and opacity -1 and does not fail.
  const State& of(const engine::GameObject* g) { return at[g]; }
};
