/*
 * Puts one box per table row into a state reset by Clean(), gives the player some money, presses
 * the box and compares what came of it: the drop, the money left, the coin redraws, the log and
 * the event counts. Sales and refusals go through the same checks, with c.drops choosing the
 * expected values.
 */
#include "DefenseFixture.h"
#include "defense/StoreBox.h"

class SupplyBoxTest : public DefenseFixture {};

TEST_F(SupplyBoxTest, TheHealthBoxSellsForFiftyAndEveryPressCounts) {
  engine::Templates::Register("TestHealth", [](engine::GameObject&) {});
  struct Case {
    int money;
    StoreBox::StoreType type;
    bool drops;
  };
  // 50 is the exact price, 49 is one short, and 500 with BuyAmmo shows that the type can refuse a
  // press the money would allow.
  const Case cases[] = {{50, StoreBox::StoreType::BuyHealth, true},
                        {49, StoreBox::StoreType::BuyHealth, false},
                        {500, StoreBox::StoreType::BuyAmmo, false}};
  for (const Case& c : cases) {
    Clean();
    engine::AnalyticsCapture events;
    engine::LogCapture log;
    engine::GameObject* go = engine::NewObject("Box");
    go->transform()->SetPosition(engine::Vector2(10, 100));
    auto* box = go->AddComponent<StoreBox>();
    box->type = c.type;
    box->pickups = {"TestHealth"};
    SetupGame::WinCoinDefense = c.money;
    int coinRedraws = 0;
    RoundDisplay::UpdateCoin = [&] { ++coinRedraws; };

    box->OnClickColider();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.25f);
    engine::GameObject* drop = engine::Find("TestHealth");
    EXPECT_EQ(drop != nullptr, c.drops) << c.money;
    EXPECT_EQ(SetupGame::WinCoinDefense, c.drops ? c.money - 50 : c.money);
    EXPECT_EQ(coinRedraws, c.drops ? 1 : 0);
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Item BuyHealth"), c.drops);
    if (drop) {
      // The drop lands 24 below the box: 100 - 24 = 76.
      EXPECT_EQ(drop->transform()->position2D(), engine::Vector2(10, 76));
    }
    EXPECT_EQ(events.Count("event_DefenseBase_TypeBox_click"), 1u);
    EXPECT_EQ(events.Count("event_DefenseBase_TypeBox_drop_Health"), c.drops ? 1u : 0u);
    Steps(1);  // the pointer is not held: the box is let go
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
  }
}
