/*
 * Computes where a UI element lies on the canvas from its anchors, pivot, size and local
 * transform. ParentFrame supplies the parent's rect and map by calling localRect and localToCanvas
 * on the parent, so each query recurses upwards until it meets a Canvas or an element whose direct
 * parent has no RectTransform. Nothing is cached here, so a changed field counts from the next
 * call.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A map that flattens the plane has no inverse; the all-zero map returned instead sends every
  // point to the origin, so callers must test for this case themselves.
  if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
  float inv = 1.0f / det;
  Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  // Undoes the translation through the inverted linear part: scale 2 with tx 10 gives a = 0.5 and
  // tx = -5, which takes 10 back to 0.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::TRS(Vector2 t, float degrees, Vector2 s) {
  float rad = degrees * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  // Scales along the element's own axes, then turns counter-clockwise, then moves: with scale (2,
  // 1) and 90 degrees, (1, 0) lands at (0, 2) from t.
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

RectTransform& RectTransform::Pos(float x, float y) {
  transform().localPosition.x = x;
  transform().localPosition.y = y;
  return *this;
}

Vector2 RectTransform::anchoredPosition() const {
  return {transform().localPosition.x, transform().localPosition.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) { Pos(p.x, p.y); }

void RectTransform::ParentFrame(Rect& rect, Affine2& toCanvas) const {
  Transform* p = transform().parent();
  RectTransform* prt = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
  // A nested Canvas ignores its parent's rect and starts again from the full reference frame.
  if (prt && !gameObject().GetComponent<Canvas>()) {
    rect = prt->localRect();
    toCanvas = prt->localToCanvas();
  } else {
    rect = {0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    toCanvas = {};
  }
}

Vector2 RectTransform::size() const {
  if (gameObject().GetComponent<Canvas>()) return {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  Rect pr;
  Affine2 m;
  ParentFrame(pr, m);
  // Anchors 0 to 1 in a 1080-wide parent with sizeDelta.x -40 give 1040; with equal anchors the
  // size is sizeDelta alone.
  return {pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::localRect() const {
  if (gameObject().GetComponent<Canvas>()) return {0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  Vector2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Affine2 RectTransform::localToCanvas() const {
  Rect pr;
  Affine2 parentMap;
  ParentFrame(pr, parentMap);
  if (gameObject().GetComponent<Canvas>()) return {};  // a canvas is the reference frame itself
  Vector2 amin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  Vector2 amax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  // With stretched anchors the pivot picks the point between them: 0 to 1080 with pivot 0.5 gives
  // 540. With equal anchors the pivot drops out.
  Vector2 anchorPoint{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
  const Transform& t = transform();
  Vector2 pivotPos = anchorPoint + Vector2{t.localPosition.x, t.localPosition.y};
  // The parent's map stands on the left so that the element's own turn and scale apply first,
  // about its pivot.
  return parentMap * Affine2::TRS(pivotPos, t.localEulerAngles.z, {t.localScale.x, t.localScale.y});
}

bool RectTransform::ContainsCanvasPoint(Vector2 p) const {
  const Affine2 toCanvas = localToCanvas();
  // An element scaled to nothing covers no point (a singular map has no inverse to test with).
  if (std::fabs(toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c) < 1e-12f) return false;
  Vector2 local = toCanvas.Inverse().Apply(p);
  return localRect().Contains(local);
}

Rect RectTransform::canvasBounds() const {
  Rect r = localRect();
  Affine2 m = localToCanvas();
  Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                  m.Apply({r.x + r.width, r.y + r.height})};
  // Once turned, any corner can be the outermost, so all four are compared: a 100 x 100 square at
  // 45 degrees is about 141 wide.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
