#pragma once
// Cards flowed into as many columns as the element's width holds, section after section (a title
// over each), every frame: a narrow 4:3 screen gets fewer columns, a wide phone more, and the
// cards share the row's width. The element's height follows what it holds, so a scroll list
// whose content it is knows how far it goes.
//
// A card is either an element of its own (its children keep their own anchors inside it) or a
// set of members placed relative to the card's rectangle: members stay where their names are
// looked up (a button the tests press by path) while they look like one card.
//
//   CardFlow* flow = content->AddComponent<CardFlow>();
//   CardFlow::Section& s = flow->Add(title, {560, 250});
//   CardFlow::Card card(back);
//   card.members.push_back({buy, 0, {20, -90}, {200, 140}});  // 20 in from its left
//   s.cards.push_back(std::move(card));
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/PointerEventData.h"

class CardFlow : public engine::Component, public engine::IPointerPassive {
 public:
  struct Member {
    engine::Ref<engine::GameObject> go;
    // Horizontal anchor in the card: 0 its left edge, 0.5 its centre, 1 its right edge; the
    // member's pivot is put there too, so an offset of {-20, y} keeps it 20 in from the right.
    float at = 0;
    engine::Vector2 offset;  // from that anchor and the card's top (y negative downwards)
    // Its size; a width of 0 or less is the card's width plus it (-40: 20 in on both sides).
    engine::Vector2 size;
  };
  struct Card {
    Card() = default;
    explicit Card(engine::GameObject* element) : box(element) {}
    static Card Keyed(std::string name) {
      Card c;
      c.keyName = std::move(name);
      return c;
    }
    engine::Ref<engine::GameObject> box;  // placed over the whole card; may be null
    std::vector<Member> members;
    // A card whose key is missing or hidden takes no place and hides its box (an offer that is
    // only there sometimes); a card of a key alone is the key's element.
    engine::Ref<engine::GameObject> key;
    std::string keyName;  // looked up under the flow's element when key is not set
  };
  struct Section {
    engine::Ref<engine::GameObject> title;  // across the width, its own height; may be null
    engine::Vector2 cardSize;               // the least width, and the height
    float maxWidth = 0;                     // a card's widest (0: as wide as the row gives)
    int maxColumns = 0;                     // 0: as many as fit
    std::vector<Card> cards;
  };

  std::vector<Section> sections;
  float gap = 24;          // between cards, and between a title and its cards
  float sectionGap = 40;   // above every title but the first
  float reserveRight = 0;  // width at the right the cards leave free (a preview panel's)
  bool fitHeight = true;   // the element's height follows the cards

  Section& Add(engine::GameObject* title, engine::Vector2 cardSize) {
    sections.push_back({});
    sections.back().title = title;
    sections.back().cardSize = cardSize;
    return sections.back();
  }
  // Places everything now (also done every frame, and when the element shows).
  void Arrange();
  void OnEnable() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
  // Before the scroll lists keep their content inside their viewports.
  int ExecutionOrder() const override { return 999; }
};
