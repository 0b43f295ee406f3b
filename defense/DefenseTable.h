#pragma once
// The tower and tower bullet templates' values, read once from assets/data/defense/towers.json
// and tower_bullets.json (GRIMHOLD_ASSETS_DIR in the environment moves the assets folder). A
// missing or unreadable file, or a row that cannot work, is reported in the log and left out.
#include <string>
#include <vector>

#include "platform/core/Records.h"

struct TowerTemplate {
  std::string NameTower;  // the template's name, "T1_1" ... "T3_6"
  std::string TypeTower;  // "LowTower", "MiddleTower" or "RangeTower"
  int Guns = 1;
  float AttackSpeed = 1;  // seconds between volleys
  float Hp = 100;         // "Infinity" towers hold the largest float
  float RangeVision = 100;
  float Size = 24;  // picture width and height, world units
  std::string BaseSprite;
  std::string HeadSprite;
  std::string HeadTint;  // "#rrggbb"
  std::string MuzzleFlash;
};
GH_RECORD(TowerTemplate, NameTower, TypeTower, Guns, AttackSpeed, Hp, RangeVision, Size, BaseSprite,
          HeadSprite, HeadTint, MuzzleFlash)

struct TowerTemplateFile {
  std::vector<TowerTemplate> Towers;
};
GH_RECORD(TowerTemplateFile, Towers)

struct TowerBulletTemplate {
  std::string NameType;  // the template's name: the ammunition type it is fired for
  float Damage = 1000;
  std::string NameBuff;  // "PunchThrough", "AOE" or none
  int ValueBuff = 0;
  float Speed = 10;  // world units per fixed step
  float MaxLifeTime = 4;
  float Radius = 2;
  float Size = 6;
  std::string Sprite;
  std::string Tint;
};
GH_RECORD(TowerBulletTemplate, NameType, Damage, NameBuff, ValueBuff, Speed, MaxLifeTime, Radius,
          Size, Sprite, Tint)

struct TowerBulletTemplateFile {
  std::vector<TowerBulletTemplate> Bullets;
};
GH_RECORD(TowerBulletTemplateFile, Bullets)

class DefenseTable {
 public:
  static const std::vector<TowerTemplate>& Towers();
  static const std::vector<TowerBulletTemplate>& Bullets();
  static const TowerTemplate* FindTower(const std::string& NameTower);

  static bool LoadTowersFromText(const std::string& text);
  static bool LoadBulletsFromText(const std::string& text);
  static std::string DataPath(const std::string& file);
  // Why a row cannot be used; empty when it can.
  static std::string Problem(const TowerTemplate& row);
  static std::string Problem(const TowerBulletTemplate& row);
  // "#rrggbb" as 0xRRGGBB; white for anything else.
  static unsigned ParseTint(const std::string& text);
};
