// The triangles an Image is drawn with, in its local units: a quad, or the filled part of it
// (horizontal or vertical bar, or a radial triangle fan) with texture coordinates cut to match,
// so that filled images need no extra textures.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

struct GeometryVertex {
  Vector2 pos;  // local units, y up
  Vector2 uv;   // 0..1, (0, 0) = the sprite's top-left corner
};

// Appends the image's triangles inside rect: vertices, and indices into the appended vertices
// (counted from the first one appended). Appends nothing when nothing is filled.
void BuildImageGeometry(const Image& image, Rect rect, std::vector<GeometryVertex>& verts, std::vector<int>& indices);

// The largest rect of the sprite's aspect ratio centred inside rect (preserveAspect).
Rect FitAspect(Rect rect, Vector2 spriteSize);
