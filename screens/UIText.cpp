#include "screens/UIText.h"

#include <string>

#include "economy/ScreenAccess.h"
#include "platform/prefs/Prefs.h"

namespace {
void ShowBalance(engine::GameObject* label, const char* key) {
  economy_ui::SetText(label, std::to_string(engine::Prefs::GetInt(key)));
}
}  // namespace

void UIText::Start() {
  UIMoneyZoded();
  UIMoneyRuby();
  UIMoneyCandy();
}

void UIText::UIMoneyZoded() { ShowBalance(TCoinZoded, "CoinZoded"); }
void UIText::UIMoneyRuby() { ShowBalance(TCoinRuby, "CoinRuby"); }
void UIText::UIMoneyCandy() { ShowBalance(TCoinCandy, "CoinCandy"); }
