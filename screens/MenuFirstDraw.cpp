/*
 * Start has the referenced inventory draw its items, and does nothing without one.
 */
#include "screens/MenuFirstDraw.h"

#include "inventory/InventoryController.h"

MenuFirstDraw::MenuFirstDraw(InventoryController* inventory) : inventory_(inventory) {}

void MenuFirstDraw::Start() {
  if (InventoryController* inv = inventory_.get()) inv->DrawInventoryItems();
}
