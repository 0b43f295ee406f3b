/*
 * Keeps one shared painter pointer, stored without taking ownership of it.
 */
#include "inventory/InventoryScreen.h"

namespace {
IInventoryPainter* g_painter = nullptr;
}

void SetInventoryPainter(IInventoryPainter* painter) { g_painter = painter; }
IInventoryPainter* InventoryPainter() { return g_painter; }
