/*
 * Turns the tag of a zone the player enters into a display name and passes it to the round
 * display.
 */
#include "survival/AreaSurvival.h"

#include <array>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "screens/round/UIGame.h"

std::string AreaSurvival::AreaName(const std::string& tag) {
  // The array size must match the rows: with fewer rows the leftover pairs hold null pointers,
  // which the comparison below cannot take.
  static const std::array<std::pair<const char*, const char*>, 13> names = {{
      {"Area_Safe", "Safe Area"},
      {"Area_Easy", "Easy Area"},
      {"Area_Normal", "Normal Area"},
      {"Area_Hard", "Hard Area"},
      {"Area_Boss", "Boss"},
      {"Area_Location_1", "Location 1"},
      {"Area_Location_2", "Location 2"},
      {"Area_Location_3", "Location 3"},
      {"Area_Location_4", "Location 4"},
      {"Area_Location_5", "Location 5"},
      {"Area_Dungeon_1", "Dungeon I"},
      {"Area_Dungeon_2", "Dungeon II"},
      {"Area_Dungeon_3", "Dungeon III"},
  }};
  for (const auto& [t, name] : names)
    if (tag == t) return name;
  return "";
}

void AreaSurvival::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject()) return;
  std::string name = AreaName(other.gameObject()->tag);
  // A zone without a name leaves the last area's name on the display.
  if (!name.empty()) UIGame::UpdateArea(name);
}
