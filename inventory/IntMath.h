#pragma once
// Balances and stocks are plain 32-bit integers that wrap on overflow instead of being
// undefined behaviour.
#include <cstdint>

inline int AddWrapped(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int SubtractWrapped(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
