/*
 * Turns an image's fill settings into triangles. BuildImageGeometry picks the shape: nothing at
 * zero, one quad when full, a cut quad for bars, a fan for radial fills. Vertices go through At,
 * which derives texture coordinates from the place in the full rect, so a partial fill cuts the
 * sprite and does not squeeze it. Indices are offset by the vertices already in verts.
 */
#include "platform/render/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Positions run upwards but v runs downwards, hence the 1 - term. An axis of zero size gets 0
// instead of a division by zero.
GeometryVertex At(Rect r, Vector2 p) {
  float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float v = r.height != 0 ? 1 - (p.y - r.y) / r.height : 0;
  return {p, {u, v}};
}

void Quad(Rect full, Rect part, std::vector<GeometryVertex>& verts, std::vector<int>& indices) {
  int base = static_cast<int>(verts.size());
  verts.push_back(At(full, {part.x, part.y}));
  verts.push_back(At(full, {part.x + part.width, part.y}));
  verts.push_back(At(full, {part.x + part.width, part.y + part.height}));
  verts.push_back(At(full, {part.x, part.y + part.height}));
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

// The radial fill: a fan from the centre through the rect's edge, swept from the origin side.
// Angles are taken in the rect's normalised square, so the corners sit at 45 degrees whatever
// the aspect ratio.
void Radial(const Image& image, Rect r, float amount, std::vector<GeometryVertex>& verts, std::vector<int>& indices) {
  static constexpr float kOriginAngle[4] = {90, 0, -90, 180};  // top, right, bottom, left
  float start = kOriginAngle[std::clamp(image.fillOrigin, 0, 3)];
  float sweep = amount * 360;
  float sign = image.fillClockwise ? -1.0f : 1.0f;
  Vector2 c = r.center();
  auto edge = [&](float degrees) {
    float rad = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(rad), std::sin(rad)};
    // Dividing by the larger component pushes the direction out to the square's edge; it is at
    // least about 0.7, so never zero.
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return Vector2{c.x + d.x / m * r.width / 2, c.y + d.y / m * r.height / 2};
  };
  float corners[4];
  int n = 0;
  for (int k = 0; k < 4; ++k) {
    // The corner's distance from the start along the sweep; 720 keeps fmod's argument positive.
    // Clockwise from the top with amount 0.25, the sweep is 90 and the corners lie at 45, 315, 225
    // and 135: only the first is kept, giving two triangles.
    float t = std::fmod(sign * (45.0f + 90.0f * k - start) + 720.0f, 360.0f);
    if (t > 0 && t < sweep) corners[n++] = t;
  }
  for (int i = 1; i < n; ++i)  // at most four: insertion sort
    for (int j = i; j > 0 && corners[j - 1] > corners[j]; --j) std::swap(corners[j - 1], corners[j]);
  int base = static_cast<int>(verts.size());
  verts.push_back(At(r, c));
  verts.push_back(At(r, edge(start)));
  for (int i = 0; i < n; ++i) verts.push_back(At(r, edge(start + sign * corners[i])));
  verts.push_back(At(r, edge(start + sign * sweep)));
  int last = static_cast<int>(verts.size()) - base;
  for (int i = 1; i + 1 < last; ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

}  // namespace

Rect FitAspect(Rect rect, Vector2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  float aspect = spriteSize.x / spriteSize.y;
  float w = rect.width, h = rect.height;
  // A square sprite in a 100 x 50 rect: 2 > 1, so w becomes 50 and x moves in by 25.
  if (w / h > aspect) w = h * aspect;
  else h = w / aspect;
  return {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
}

void BuildImageGeometry(const Image& image, Rect r, std::vector<GeometryVertex>& verts, std::vector<int>& indices) {
  float amount = image.type == Image::Type::Filled ? Mathf::Clamp01(image.fillAmount) : 1.0f;
  if (amount <= 0) return;
  if (amount >= 1) {
    Quad(r, r, verts, indices);
    return;
  }
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
      float w = r.width * amount;
      // Origin 1 anchors the bar at the right: width 200 and amount 0.25 give a 50 wide bar
      // starting at r.x + 150.
      Quad(r, {image.fillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height}, verts, indices);
      break;
    }
    case Image::FillMethod::Vertical: {
      float h = r.height * amount;
      Quad(r, {r.x, image.fillOrigin == 1 ? r.y + r.height - h : r.y, r.width, h}, verts, indices);
      break;
    }
    case Image::FillMethod::Radial360:
      Radial(image, r, amount, verts, indices);
      break;
  }
}
