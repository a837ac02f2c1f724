/*
 * Builds one tall PNG: a title, a row of assembled figures per style, then a section of labelled
 * thumbnails per group, with a composed scene on top for map groups. The work runs in two passes.
 * The first adds up the height so that the canvas can be created, the second draws while moving y
 * down by the same amounts. The constants 50, 16, 1300, 400 and figH therefore appear in both
 * passes and must change together.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "Assemble.h"
#include "Figure.h"
#include "Scenery.h"

namespace artgen {

namespace {

constexpr int kWidth = 3200;
constexpr int kMargin = 24;

void label(cairo_t* cr, double x, double y, const std::string& text, double size, const Rgb& color) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  setColor(cr, color);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

std::string lastSegment(const std::string& path) {
  const auto p = path.find_last_of('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

// Backdrop that lets transparent parts of a thumbnail show. Squares are laid until they cover the
// box and the clip trims the overhang: a 100 wide box gets 9 columns, 108 units, cut back to 100.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 12 < h; ++j)
    for (int i = 0; i * 12 < w; ++i) {
      setColor(cr, (i + j) % 2 ? hex(0x5a5a62) : hex(0x4a4a52));
      cairo_rectangle(cr, x + i * 12, y + j * 12, 12, 12);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

void paintCanvas(cairo_t* cr, const Canvas& image, double x, double y, double scale) {
  cairo_save(cr);
  // Translating before scaling keeps x and y in sheet units, so that scale affects the picture and
  // not its position.
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, image.surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// A map put together from its layers' previews: two tiles, the player and a few zombies at scale.
void drawMapPreview(cairo_t* cr, const std::vector<Thumb>& thumbs, const std::string& group, const std::map<std::string, Rig>& rigs,
                    const std::string& assetDir, double x, double floorY, double scale) {
  // Finds a layer by the end of its path within the group. The first match wins, and a missing
  // layer gives null, which the callers skip.
  auto layer = [&](const std::string& name) -> const Thumb* {
    for (const auto& t : thumbs)
      if (t.group == group && t.preview && t.path.size() >= name.size() && t.path.compare(t.path.size() - name.size(), name.size(), name) == 0)
        return &t;
    return nullptr;
  };
  // With scale equal to kMapPreviewScale, as the caller passes it, k is 1 and the previews are
  // painted at their own size.
  const double k = scale / kMapPreviewScale;
  for (int t = 0; t < 2; ++t) {
    const double tx = x + t * kTileWidth * scale;
    for (const char* name : {"bg_far", "bg_wall"})
      if (const Thumb* l = layer(name)) paintCanvas(cr, *l->preview, tx, floorY - l->height * scale, k);
    if (const Thumb* l = layer("bg_floor")) paintCanvas(cr, *l->preview, tx, floorY, k);
  }
  // Places a figure by its feet, in units of 100 map pixels. A negative wy lands below the floor
  // line: -2.2 puts the feet 220 * scale under floorY. A name without a rig or style draws
  // nothing.
  auto figure = [&](const char* name, int v, double wx, double wy) {
    auto it = rigs.find(name);
    if (it == rigs.end()) return;
    const FigureStyle* style = nullptr;
    for (const auto& st : figureStyles())
      if (st.name == name) style = &st;
    if (!style) return;
    Dressing d = dressFigure(it->second, v % style->heads.size() + 1, v % style->outfits.size() + 1, 1);
    d.arm = d.fore = style->previewArm;
    d.body = style->previewBody;
    d.leg = style->previewLeg;
    d.pose = reviewPose(it->second, v);
    d.nodes["gunSprite"] = "texture/guns/gun_14";
    d.nodes["backGun"] = "texture/guns/back/gun_2";
    drawFigure(cr, it->second, d, assetDir, x + wx * 100 * scale, floorY - wy * 100 * scale, scale);
  };
  figure("player", 0, 3, -2.2);
  figure("man", 1, 22, -1.6);
  figure("woman", 2, 28, -2.4);
  figure("man", 3, 34, -2.0);
  figure("doctor", 0, 42, -1.9);
  // Painted after the figures so that the foreground covers them. Its lower edge sits 400 * scale
  // below the floor line, the bottom of the strip reserved for the preview.
  if (const Thumb* l = layer("bg_front"))
    for (int t = 0; t < 2; ++t) paintCanvas(cr, *l->preview, x + t * kTileWidth * scale, floorY + (400 - l->height) * scale, k);
}

// Borrowed pointers, so the rig map and the style list must outlive the rows.
struct FigureRow {
  const Rig* rig;
  const FigureStyle* style;
};

}  // namespace

void writeContactSheet(const std::vector<Thumb>& thumbs, const std::map<std::string, Rig>& rigs, const std::string& assetDir,
                       const std::string& file, int cell, double figureScale, const std::string& onlyGroup) {
  // Groups in first-seen order.
  std::vector<std::string> groups;
  for (const auto& t : thumbs)
    if (t.image && std::find(groups.begin(), groups.end(), t.group) == groups.end()) groups.push_back(t.group);
  const int cellW = cell + 16, cellH = cell + 30;
  // Must come out at 1 or more, since it is a divisor below. A cell of 160 gives 3152 / 176, so 17
  // columns.
  const int perRow = (kWidth - 2 * kMargin) / cellW;
  // "figure:man" as onlyGroup keeps that single row, and an empty filter keeps every style that
  // has a rig.
  const bool figures = onlyGroup.empty() || onlyGroup.rfind("figure", 0) == 0;
  const double figH = 560 * figureScale + 40;

  std::vector<FigureRow> rows;
  if (figures)
    for (const auto& s : figureStyles())
      if (rigs.count(s.name) && (onlyGroup.empty() || onlyGroup == "figure:" + s.name)) rows.push_back({&rigs.at(s.name), &s});

  int height = kMargin + 60;
  height += static_cast<int>(rows.size() * figH);
  for (const auto& g : groups) {
    if (!onlyGroup.empty() && g != onlyGroup) continue;
    const int n = static_cast<int>(std::count_if(thumbs.begin(), thumbs.end(), [&](const Thumb& t) { return t.group == g && t.image; }));
    // Rounds up to whole rows: 35 pictures at 17 per row give 51 / 17 = 3.
    height += 50 + ((n + perRow - 1) / perRow) * cellH;
    if (g.rfind("maps: ", 0) == 0) height += static_cast<int>((1300 + 400) * kMapPreviewScale + 16);
  }
  height += kMargin;

  Canvas sheet(kWidth, height);
  cairo_t* cr = sheet.cr();
  setColor(cr, hex(0x24222a));
  cairo_paint(cr);
  label(cr, kMargin, kMargin + 30, "Gutshot art: " + std::to_string(thumbs.size()) + " pictures", 32, hex(0xe8e0d0));
  double y = kMargin + 60;

  for (const auto& row : rows) {
    const FigureStyle& s = *row.style;
    label(cr, kMargin, y + 28, "figure " + s.name + " (assembled from its rig, sample tints; last: skin at 35%)", 22, hex(0xd8c8a0));
    const double feet = y + 40 + 540 * figureScale;
    const int n = static_cast<int>(std::max(s.heads.size(), s.outfits.size()));
    const double step = 190 * figureScale * 1.6;
    setColor(cr, hex(0x3a3640));
    cairo_rectangle(cr, kMargin, feet, kWidth - 2 * kMargin, 3);
    cairo_fill(cr);
    // Runs one step past n for the see-through figure. The shorter list wraps: with 5 heads and 3
    // outfits, v = 4 takes head 5 and outfit 2.
    for (int v = 0; v <= n; ++v) {
      const bool xray = v == n;
      Dressing d = dressFigure(*row.rig, (v % s.heads.size()) + 1, (v % s.outfits.size()) + 1, (v % s.fleshVariants) + 1);
      d.arm = s.previewArm;
      d.fore = s.previewArm;
      d.body = s.previewBody;
      d.leg = s.previewLeg;
      if (xray) d.skinAlpha = 0.35;
      d.pose = reviewPose(*row.rig, v);
      static const int guns[] = {14, 2, 31, 47, 26};
      d.nodes["gunSprite"] = "texture/guns/gun_" + std::to_string(guns[v % 5]);
      d.nodes["backGun"] = "texture/guns/back/gun_" + std::to_string(guns[(v + 1) % 5]);
      drawFigure(cr, *row.rig, d, assetDir, kMargin + 120 * figureScale * 1.6 + v * step, feet, figureScale);
    }
    y += figH;
  }

  for (const auto& g : groups) {
    if (!onlyGroup.empty() && g != onlyGroup) continue;
    label(cr, kMargin, y + 34, g, 24, hex(0xd8c8a0));
    y += 50;
    if (g.rfind("maps: ", 0) == 0) {
      const double scale = kMapPreviewScale;
      drawMapPreview(cr, thumbs, g, rigs, assetDir, kMargin, y + 1300 * scale, scale);
      y += (1300 + 400) * scale + 16;
    }
    int i = 0;
    for (const auto& t : thumbs) {
      if (t.group != g || !t.image) continue;
      // i counts drawn pictures, not positions in thumbs, so other groups leave no gaps. At 17 per
      // row, i = 20 is column 3 of the second row.
      const double cx = kMargin + (i % perRow) * cellW, cy = y + (i / perRow) * cellH;
      checker(cr, cx, cy, cell, cell);
      // The 1.0 stops small pictures from being enlarged. A 320 by 160 picture in a 160 cell gets
      // k = 0.5 and is centred with 40 free above and below.
      const double k = std::min({1.0, static_cast<double>(cell) / t.image->width(), static_cast<double>(cell) / t.image->height()});
      const double w = t.image->width() * k, h = t.image->height() * k;
      cairo_save(cr);
      cairo_translate(cr, cx + (cell - w) / 2, cy + (cell - h) / 2);
      cairo_scale(cr, k, k);
      cairo_set_source_surface(cr, t.image->surface(), 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      std::string name = lastSegment(t.path);
      if (name.size() > 20) name = name.substr(0, 19) + "~";
      label(cr, cx, cy + cell + 14, name, 10.5, hex(0xc8c4bc));
      ++i;
    }
    y += ((i + perRow - 1) / perRow) * cellH;
  }
  writePng(sheet, file);
}

}  // namespace artgen
