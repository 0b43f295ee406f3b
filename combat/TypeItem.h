#pragma once
// The seasonal crates.
enum class TypeItem : int { Cauldron = 0, Grave = 1, Pumpkin = 2 };
