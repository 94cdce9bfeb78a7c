// Collects textured (or plain coloured) triangles in view pixels and hands them to
// SDL_RenderGeometry in as few calls as possible: one per run of the same texture and clip.
//
// On SDL's software renderer an unturned quad is drawn with SDL_RenderCopyExF instead: SDL 2.26
// turns such quads into copies itself and crashes doing so for large textures (its triangle path
// is fine), and a copy is faster there anyway.
#pragma once

#include <SDL.h>

#include <vector>

class DrawBatch {
 public:
  explicit DrawBatch(SDL_Renderer* renderer);

  // A quad: corners in order around it, drawn as triangles (0, 1, 2) and (0, 2, 3).
  void Quad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);

  // Any triangles: Begin returns the index the next vertex gets (flushing what was collected
  // when the texture changes); then add vertices and indices.
  int Begin(SDL_Texture* texture);
  void Vertex(float x, float y, SDL_Color color, float u, float v) {
    vertices_.push_back({{x, y}, color, {u, v}});
  }
  void Index(int i) { indices_.push_back(i); }

  // Clips what follows to a rect of the viewport (nullptr: no clip). Flushes first.
  void SetClip(const SDL_Rect* clip);
  void Flush();

  int drawCalls() const { return drawCalls_; }
  void ResetDrawCalls() { drawCalls_ = 0; }

 private:
  bool CopyUnturned(SDL_Texture* texture, const SDL_Vertex (&c)[4]);

  SDL_Renderer* renderer_;
  bool copyQuads_ = false;  // the software renderer
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};
