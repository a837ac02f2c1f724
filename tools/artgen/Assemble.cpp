/*
 * Composites a figure from part PNGs: a Dressing says which picture a rig part wears, while the
 * rig says where the part sits and in what order it is drawn. dressFigure fills the path maps from
 * variant numbers, and reviewPose supplies angles that a caller can put into the dressing's pose.
 * drawFigure then collects the pictures as items, sorts them, and loads, tints and paints them one
 * by one. Paths carry no asset folder or extension until drawFigure adds them.
 */
#include "Assemble.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace artgen {

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Returns null when the PNG cannot be read. Cairo reports that failure through the status of a
// non-null surface, so testing the pointer alone would miss it. The tint's own alpha is ignored.
Surface loadTinted(const std::string& file, const Rgb& tint) {
  Surface s(cairo_image_surface_create_from_png(file.c_str()));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  if (tint.r == 1 && tint.g == 1 && tint.b == 1) return s;
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      // Pixels are premultiplied, so a factor in [0, 1] keeps each colour at or below the
      // unchanged alpha: 200 * 0.5 gives 100. A factor above 1 could carry into the neighbouring
      // channel.
      const uint32_t r = static_cast<uint32_t>(((p >> 16) & 0xff) * tint.r);
      const uint32_t g = static_cast<uint32_t>(((p >> 8) & 0xff) * tint.g);
      const uint32_t b = static_cast<uint32_t>((p & 0xff) * tint.b);
      row[x] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
    }
  }
  // Direct writes need the flush before them and this call after them, or Cairo may go on using
  // stale contents.
  cairo_surface_mark_dirty(s.get());
  return s;
}

std::string num(int v) { return std::to_string(v); }

// The pivot of a written picture, from its sidecar.
Pt sidecarPivot(const std::string& file) {
  // A file that cannot be opened leaves the text empty, so the search fails and the pivot falls
  // back to (0, 0).
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = text.find("\"pivot\":[");
  if (at == std::string::npos) return {};
  // 9 is the length of the searched key with its bracket. atof stops at the first character that
  // is not part of a number, so "pivot":[64,20] yields 64, then 20 from just after the comma.
  return {std::atof(text.c_str() + at + 9), std::atof(text.c_str() + text.find(',', at) + 1)};
}

// Maps the part's own units to root units by recursing up the parents, so turning an upper arm
// carries the forearm along. Parts absent from the pose keep their rest rotation. The parent chain
// must end at a part with an empty parent, or the recursion never stops.
Affine posed(const Rig& rig, const std::string& name, const std::map<std::string, double>& pose) {
  const RigPart& p = rig.part(name);
  auto it = pose.find(name);
  Affine local = Affine::pose(p.position, p.rotation + (it == pose.end() ? 0.0 : it->second));
  if (p.parent.empty()) return local;
  return posed(rig, p.parent, pose).then(local);
}

}  // namespace

Dressing dressFigure(const Rig& rig, int head, int outfit, int flesh) {
  Dressing d;
  const std::string& f = rig.figure;
  const bool zombieSide = rig.facing < 0;
  // The pieces are joined without a separator, so the folder strings must bring their own slashes.
  // at() requires the named part to have the requested layer.
  auto path = [&](const std::string& part, const char* layer, const std::string& name) {
    return rig.folder + rig.part(part).layers.at(layer).folder + name;
  };
  const std::string o = num(outfit), m = num(flesh);
  d.skin["head"] = path("head", "skin", f + "_head_" + num(head));
  d.flesh["head"] = path("head", "flesh", f + "_headmeat_" + m);
  d.bone["head"] = path("head", "bone", f + "_skull_1");
  d.skin["torso"] = path("torso", "skin", f + "_body_" + o);
  d.flesh["torso"] = path("torso", "flesh", f + "_bodymeat_" + m);
  d.bone["torso"] = path("torso", "bone", f + "_rib_1");
  for (const char* side : {"L", "R"}) {
    // The far limb is R when facing is negative and L otherwise. With outfit 3 and negative
    // facing, the right forearm skin ends in "_forearm_3_far" and the left in "_forearm_3". Only
    // forearm, thigh and calf skins use the tag.
    const bool far = (std::string(side) == "R") == zombieSide;
    const std::string farTag = far ? "_far" : "";
    const std::string s = side;
    d.skin["upperArm" + s] = path("upperArm" + s, "skin", f + "_upperarm_" + o);
    d.flesh["upperArm" + s] = path("upperArm" + s, "flesh", f + "_upperarmmeat_" + m);
    d.bone["upperArm" + s] = path("upperArm" + s, "bone", f + "_upperarmbone_1");
    d.skin["forearm" + s] = path("forearm" + s, "skin", f + "_forearm_" + o + farTag);
    d.flesh["forearm" + s] = path("forearm" + s, "flesh", f + "_forearmmeat_" + m);
    d.bone["forearm" + s] = path("forearm" + s, "bone", f + "_forearmbone_1");
    d.skin["thigh" + s] = path("thigh" + s, "skin", f + "_thigh_" + o + farTag);
    d.flesh["thigh" + s] = path("thigh" + s, "flesh", f + "_thighmeat_" + m);
    d.bone["thigh" + s] = path("thigh" + s, "bone", f + "_thighbone_1");
    d.skin["calf" + s] = path("calf" + s, "skin", f + "_calf_" + o + farTag);
    d.flesh["calf" + s] = path("calf" + s, "flesh", f + "_calfmeat_" + m);
    d.bone["calf" + s] = path("calf" + s, "bone", f + "_calfbone_1");
    d.skin["shoe" + s] = path("shoe" + s, "skin", f + "_shoe_" + o);
  }
  return d;
}

// Only the parity of step matters: even and odd steps swap the sign of the thigh swing, giving two
// mirrored strides. The angles are added to the rig's rest rotations by posed.
std::map<std::string, double> reviewPose(const Rig& rig, int step) {
  const double swing = (step % 2 == 0) ? 1.0 : -1.0;
  if (rig.facing > 0)
    return {{"thighR", 10 * swing}, {"calfR", -8}, {"thighL", -10 * swing}, {"calfL", -6}, {"head", 4}};
  return {{"upperArmL", -78}, {"forearmL", 8}, {"upperArmR", -70}, {"forearmR", -4}, {"head", 10},
          {"thighL", -14 * swing}, {"calfL", 12}, {"thighR", 12 * swing}, {"calfR", 10}, {"shoeL", 0}};
}

void drawFigure(cairo_t* cr, const Rig& rig, const Dressing& d, const std::string& assetDir, double x, double y, double scale) {
  struct Item {
    int order;
    // Points into rig.parts, which must stay unchanged while the items are in use.
    const RigPart* part;
    std::string path;
    Rgb tint;
    double alpha;
    Pt pivot;
  };
  std::vector<Item> items;
  // Matches by prefix so that the L and R limbs share one tint; heads and shoes fall through to
  // white, which loadTinted treats as no change.
  auto tintOf = [&](const std::string& part) {
    if (part.rfind("upperArm", 0) == 0) return d.arm;
    if (part.rfind("forearm", 0) == 0) return d.fore;
    if (part == "torso") return d.body;
    if (part.rfind("thigh", 0) == 0 || part.rfind("calf", 0) == 0) return d.leg;
    return Rgb{1, 1, 1};
  };
  for (const auto& part : rig.parts) {
    // A part without its own picture can still hold a node picture. Its pivot comes from that
    // picture's sidecar, since the rig's part pivot is used only for layered parts.
    if (!part.hasPicture) {
      auto node = d.nodes.find(part.name);
      if (node != d.nodes.end())
        items.push_back({part.order, &part, node->second, Rgb{1, 1, 1}, 1, sidecarPivot(assetDir + "/" + node->second + ".json")});
      continue;
    }
    auto add = [&](const std::map<std::string, std::string>& layerMap, const char* layer, bool tinted, double alpha) {
      auto it = layerMap.find(part.name);
      auto lt = part.layers.find(layer);
      // A layer is drawn only if both the dressing and the rig have it, so a partly filled
      // dressing is fine.
      if (it == layerMap.end() || lt == part.layers.end()) return;
      items.push_back({lt->second.order, &part, it->second, tinted ? tintOf(part.name) : Rgb{1, 1, 1}, alpha, part.pivot});
    };
    add(d.bone, "bone", false, 1);
    add(d.flesh, "flesh", false, 1);
    add(d.skin, "skin", true, d.skinAlpha);
  }
  // Stability matters for equal orders: they keep the insertion sequence, so bone stays under
  // flesh and flesh under skin within a part.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  const double ppu = rig.pixelsPerUnit;
  for (const Item& it : items) {
    Surface s = loadTinted(assetDir + "/" + it.path + ".png", it.tint);
    // An unreadable picture is left out and the rest of the figure is still drawn.
    if (!s) continue;
    const Affine w = posed(rig, it.part->name, d.pose);
    const double H = cairo_image_surface_get_height(s.get());
    // Picture pixels (y down) -> part units (y up) -> root units -> preview pixels (y down).
    const Affine L{1 / ppu, 0, 0, -1 / ppu, -it.pivot.x / ppu, (H - it.pivot.y) / ppu};
    const Affine m = w.then(L);
    const double k = scale * ppu;
    cairo_matrix_t mat;
    // The second row is negated to turn y down again. For an unrotated part the pixels per unit
    // cancel: at 100 per unit and scale 0.5, k is 50 and one picture pixel covers 50 / 100 = 0.5
    // preview pixels.
    cairo_matrix_init(&mat, m.a * k, -m.b * k, m.c * k, -m.d * k, x + m.tx * k, y - m.ty * k);
    cairo_save(cr);
    cairo_transform(cr, &mat);
    // The source must be set after the transform, because Cairo fixes a pattern to the user space
    // current at that moment. The filter belongs to this source, so it has to follow.
    cairo_set_source_surface(cr, s.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, it.alpha);
    cairo_restore(cr);
  }
}

}  // namespace artgen
