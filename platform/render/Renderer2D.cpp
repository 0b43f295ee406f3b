/*
 * Keeps the shared list of enabled renderers, which OnEnable joins and OnDisable leaves, and
 * numbers renderers as they are created to settle sorting ties.
 */
#include "platform/render/Renderer2D.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Renderer2D*>& List() {
  static std::vector<Renderer2D*> l;
  return l;
}
uint64_t g_next = 1;
}  // namespace

Renderer2D::Renderer2D() : sequence_(g_next++) {}

void Renderer2D::OnEnable() { List().push_back(this); }
void Renderer2D::OnDisable() { std::erase(List(), this); }
const std::vector<Renderer2D*>& Renderer2D::Enabled() { return List(); }

}  // namespace engine
