/*
 * Recopies the points each frame, so the line follows a collider that changes during play.
 */
#include "combat/LineOutMap.h"

#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/LineRenderer.h"

void LineOutMap::Update() {
  if (!edgeCollider || !lineRenderer) return;
  lineRenderer->SetPositions(edgeCollider->points());
}
