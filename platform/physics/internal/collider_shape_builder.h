// Private to platform/physics: turns a collider's shape, given in its local space, into Box2D
// fixtures on its body. Shapes that Box2D cannot take (too few points, no area, zero length) are
// left out: with a warning when the shape itself is bad, silently when only the transform's
// scale squashes it (an object scaled from 0 in an animation).
#pragma once

#include <cstddef>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/collider_2d.h"

class ColliderShapeBuilder {
 public:
  // With warn false the builder stays quiet (the shape's own fields have been checked before).
  ColliderShapeBuilder(b2Body& body, const b2FixtureDef& material, const Collider2D::Frame& frame,
                       const Collider2D& owner, bool warn, std::vector<b2Fixture*>& out);

  void AddCircle(Vector2 center, float radius);
  // A convex polygon, moved by offset; replaced by its convex hull (warning) when it is not one;
  // split into several fixtures beyond Box2D's 8 vertices.
  void AddPolygon(const Vector2* points, std::size_t count, Vector2 offset);
  // Segments between consecutive points, moved by offset, solid from both sides.
  void AddChain(const Vector2* points, std::size_t count, Vector2 offset);

 private:
  void Warn(const char* problem) const;
  void Create(const b2Shape& shape);
  void AddEdge(Vector2 a, Vector2 b);

  b2Body& body_;
  const b2FixtureDef& material_;
  const Collider2D::Frame& frame_;
  const Collider2D& owner_;
  bool warn_;
  std::vector<b2Fixture*>& out_;
};
