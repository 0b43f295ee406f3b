#pragma once
// Ordinary enemy or boss; decides how a death pays.
enum class TypeEnemy : int { Enemy = 0, Boss = 1 };
