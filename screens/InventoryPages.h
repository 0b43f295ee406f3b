#pragma once
// The menu's inventory screens, in the child layouts the inventory draws on, wired into the
// inventory's screen references and buttons:
//   weapon card   Image + Button + VisualSlot; "Name" text, "Picture", "Cover" (weapon not owned)
//   tower card    Image + Button + VisualSlotTower; "Badge", "Picture"
//   skin card     Image + Button + VisualSlotSkinPlayer; "Name" text, "Picture", "Lock"
//   previews      weapon: picture, captions, name, six stats, then the action button (label in
//                 its first child, shadow laid out before it); owned tower: picture, captions,
//                 name, six stats; catalog tower: title, captions, picture, name, six stats;
//                 tower ammunition: title, stand, picture, name, description; skin: title,
//                 stand, picture, button shadow, name, action button; bag: the action button
//                 itself (label in its first child) with its shadow, name and count texts.
// The weapon page shows; the other pages are laid out hidden until the menu shows them. The
// balance bar (UIText) sits on top of every page.
#include "platform/core/GameObject.h"

class InventoryController;

void BuildInventoryPages(InventoryController& inventory, engine::GameObject* canvas);
