#include "platform/physics/internal/collider_shape_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/internal/box2d_helpers.h"

namespace {

// Box2D welds polygon points closer than this and needs a polygon area above b2_epsilon.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinArea = 16 * b2_epsilon;

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float Area(const Vector2* p, std::size_t n) {
  float twice = 0;
  for (std::size_t i = 1; i + 1 < n; ++i) twice += Cross(p[0], p[i], p[i + 1]);
  return 0.5f * twice;
}

// Counter-clockwise convex hull of the welded points, without collinear vertices (Andrew's
// monotone chain). Returns the number of input points that survived welding.
std::size_t ConvexHull(const Vector2* points, std::size_t count, std::vector<Vector2>& welded,
                       std::vector<Vector2>& sorted, std::vector<Vector2>& hull) {
  welded.clear();
  for (std::size_t i = 0; i < count; ++i) {
    Vector2 p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    bool unique = std::none_of(welded.begin(), welded.end(), [p](Vector2 q) {
      return (p - q).sqrMagnitude() < kWeldDistance * kWeldDistance;
    });
    if (unique) welded.push_back(p);
  }
  hull.clear();
  if (welded.size() < 3) return welded.size();
  sorted = welded;
  std::sort(sorted.begin(), sorted.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  hull.resize(2 * sorted.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {  // lower chain
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
    hull[k++] = sorted[i];
  }
  for (std::size_t i = sorted.size() - 1, lower = k + 1; i-- > 0;) {  // upper chain
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
    hull[k++] = sorted[i];
  }
  hull.resize(k > 0 ? k - 1 : 0);  // the last point repeats the first
  return welded.size();
}

// True when some point lies inside the hull rather than on its boundary: the points do not
// form a convex polygon (collinear points on an edge are fine).
bool AnyPointInside(const std::vector<Vector2>& points, const std::vector<Vector2>& hull) {
  for (Vector2 p : points) {
    bool inside = true;
    for (std::size_t i = 0; i < hull.size() && inside; ++i) {
      Vector2 a = hull[i], b = hull[(i + 1) % hull.size()];
      float length = (b - a).magnitude();
      inside = Cross(a, b, p) > kWeldDistance * length;  // farther than the weld distance from the edge
    }
    if (inside) return true;
  }
  return false;
}

// Scratch space reused between builds (main thread only).
struct Scratch {
  std::vector<Vector2> transformed, welded, sorted, hull, localHull;
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

}  // namespace

ColliderShapeBuilder::ColliderShapeBuilder(b2Body& body, const b2FixtureDef& material,
                                           const Collider2D::Frame& frame, const Collider2D& owner, bool warn,
                                           std::vector<b2Fixture*>& out)
    : body_(body), material_(material), frame_(frame), owner_(owner), warn_(warn), out_(out) {}

void ColliderShapeBuilder::Warn(const char* problem) const {
  if (!warn_) return;
  Log::Warning(Str("Collider on '", owner_.gameObject().name, "': ", problem, "; it takes no part"));
}

void ColliderShapeBuilder::Create(const b2Shape& shape) {
  b2FixtureDef def = material_;
  def.shape = &shape;
  out_.push_back(body_.CreateFixture(&def));
}

void ColliderShapeBuilder::AddCircle(Vector2 center, float radius) {
  if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) {
    Warn("the circle's radius is not positive");
    return;
  }
  float scale = std::max(frame_.col0.magnitude(), frame_.col1.magnitude());
  float r = radius * scale;
  if (!(r > 0) || !std::isfinite(r)) return;
  b2CircleShape circle;
  circle.m_p = ToB2(frame_.Apply(center));
  circle.m_radius = r;
  Create(circle);
}

void ColliderShapeBuilder::AddPolygon(const Vector2* points, std::size_t count, Vector2 offset) {
  Scratch& s = scratch();
  // The shape itself, before scale: this is where a warning belongs.
  s.transformed.clear();
  for (std::size_t i = 0; i < count; ++i) s.transformed.push_back(points[i] + offset);
  std::size_t distinct = ConvexHull(s.transformed.data(), count, s.welded, s.sorted, s.localHull);
  if (s.localHull.size() < 3 || Area(s.localHull.data(), s.localHull.size()) < kMinArea) {
    Warn("the polygon has fewer than 3 distinct points or no area");
    return;
  }
  if (warn_ && s.localHull.size() < distinct && AnyPointInside(s.welded, s.localHull))
    Log::Warning(Str("Collider on '", owner_.gameObject().name, "': the polygon is not convex; using its convex hull"));

  for (Vector2& p : s.transformed) p = frame_.Apply(p);
  ConvexHull(s.transformed.data(), s.transformed.size(), s.welded, s.sorted, s.hull);
  const std::size_t n = s.hull.size();
  if (n < 3 || Area(s.hull.data(), n) < kMinArea) return;  // squashed by the scale

  // A fan of pieces around the first vertex, each within Box2D's vertex limit.
  constexpr std::size_t kRun = b2_maxPolygonVertices - 1;
  b2Vec2 piece[b2_maxPolygonVertices];
  for (std::size_t start = 1; start + 1 < n; start += kRun - 1) {
    std::size_t end = std::min(start + kRun - 1, n - 1);
    int m = 0;
    piece[m++] = ToB2(s.hull[0]);
    for (std::size_t i = start; i <= end; ++i) piece[m++] = ToB2(s.hull[i]);
    Vector2 check[b2_maxPolygonVertices];
    for (int i = 0; i < m; ++i) check[i] = FromB2(piece[i]);
    if (Area(check, static_cast<std::size_t>(m)) < kMinArea) continue;  // a sliver
    b2PolygonShape polygon;
    polygon.Set(piece, m);
    Create(polygon);
  }
}

void ColliderShapeBuilder::AddChain(const Vector2* points, std::size_t count, Vector2 offset) {
  if (count < 2) {
    Warn("the edge has fewer than 2 points");
    return;
  }
  for (std::size_t i = 0; i + 1 < count; ++i) AddEdge(points[i] + offset, points[i + 1] + offset);
}

void ColliderShapeBuilder::AddEdge(Vector2 a, Vector2 b) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
    Warn("an edge point is not a number");
    return;
  }
  Vector2 wa = frame_.Apply(a), wb = frame_.Apply(b);
  if ((wb - wa).magnitude() < b2_linearSlop) return;  // too short to collide with
  b2EdgeShape edge;
  edge.SetTwoSided(ToB2(wa), ToB2(wb));
  Create(edge);
}
