#pragma once
// One corner of a triangle as DrawList hands it to SDL.
#include "engine/render/Texture2D.h"

namespace gs {

struct DrawVertex {
  float x, y;  // SDL pixels
  float u, v;
  Color32 color;
};

}  // namespace gs
