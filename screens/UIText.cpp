/*
 * Turns stored balances into short label text. Start fills the three labels, and each UIMoney
 * method reads its balance from Prefs again, so a caller must store the new value before
 * refreshing.
 */
#include "screens/UIText.h"

#include <string>

#include "economy/ScreenAccess.h"
#include "platform/prefs/Prefs.h"

std::string BalanceText(int value) {
  std::string plain = std::to_string(value);
  // A minus sign counts as a character: -12345 stays plain, while -123456 becomes -123K.
  if (plain.size() <= 6) return plain;
  // Widened before the sign flips, because the lowest int has no positive counterpart in int.
  const long long a = value < 0 ? -static_cast<long long>(value) : value;
  const struct {
    long long base;
    const char* unit;
  } units[] = {{1000000000, "B"}, {1000000, "M"}, {1000, "K"}};
  for (const auto& u : units) {
    if (a < u.base) continue;
    const long long whole = a / u.base;
    // Three figures at most, the rest cut off: 1234567 reads 1.23M, 12345678 reads 12.3M.
    const int decimals = whole >= 100 ? 0 : whole >= 10 ? 1 : 2;
    long long rest = a % u.base;
    std::string out = value < 0 ? "-" : "";
    out += std::to_string(whole);
    std::string figures;
    // Long division, one figure per pass: for 1234567 the rest 234567 gives 2, then 345670 gives
    // 3.
    for (int k = 0; k < decimals; ++k) {
      rest *= 10;
      figures.push_back(static_cast<char>('0' + rest / u.base));
      rest %= u.base;
    }
    while (!figures.empty() && figures.back() == '0') figures.pop_back();
    // With no figures left the point goes too, so 1000000 reads 1M.
    if (!figures.empty()) out += "." + figures;
    return out + u.unit;
  }
  return plain;
}

namespace {
void ShowBalance(engine::GameObject* label, const char* key) {
  economy_ui::SetText(label, BalanceText(engine::Prefs::GetInt(key)));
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
