/*
 * Draws the interface skin as pictures and registers each one in the catalogue under a path, a
 * group label and a callable that paints it. The drawing helpers work in pixels from the top left
 * corner with y running down, and they stack shapes back to front: shadow, body, then highlights.
 * Pieces that must stretch go through sliced(), which attaches fixed margins. Two-state pieces
 * share one function with a flag, which keeps both states the same picture size. addUiJobs is the
 * entry point and also calls the icon, picture and training registrations.
 */
#include "Ui.h"

#include <cmath>

#include "PartKit.h"

namespace artgen {

namespace {

// A sliced picture: "border" gives the fixed margins, [left, bottom, right, top] in pixels.
Picture sliced(int w, int h, int border) {
  // The same margin goes on all four sides, so twice the border must stay below both w and h to
  // leave a middle that can stretch. The slider track is tight: 44 - 2 * 20 leaves 4 px of height.
  Picture p = Picture::centred(w, h);
  p.extra.push_back({"border", {static_cast<double>(border), static_cast<double>(border), static_cast<double>(border), static_cast<double>(border)}});
  return p;
}

// The body takes h - 6 and the shadow starts 6 px lower, so together they fill exactly h. The face
// is inset by rimW, which must stay under half the width and half of h - 6.
void bevelPanel(const Canvas& c, double x, double y, double w, double h, double r, const Rgb& face, const Rgb& rim, double rimW) {
  c.fill(rrect(x, y + 6, w, h - 6, r), ink::kOutline.withAlpha(0.55));  // drop shadow
  c.cel(rrect(x, y, w, h - 6, r), Tone::of(rim, 0.3, 0.35), {4, 3, 6});
  c.cel(rrect(x + rimW, y + rimW, w - 2 * rimW, h - 6 - 2 * rimW, r * 0.6), Tone::of(face, 0.12, 0.25), {6, 3, 3});
}

// Rivets in the four corners give the panels their worn-metal look.
void rivets(const Canvas& c, double x, double y, double w, double h, double inset) {
  for (Pt p : {Pt{x + inset, y + inset}, Pt{x + w - inset, y + inset}, Pt{x + inset, y + h - inset}, Pt{x + w - inset, y + h - inset}})
    c.cel(oval(p.x, p.y, 5, 5), Tone::of(hex(0xa8a498)), {1.5, 1, 2.5});
}

// Corner radius, rim and rivet inset all scale with the border, so the corner details stay inside
// the fixed margin. With border 64 the top left rivet sits at 4 + 28.8 = 32.8 and ends near 38.
// The rivets get 6 px less height than the panel because its lowest 6 px are shadow.
Picture panel(const Rgb& face, const Rgb& rim, int size, int border) {
  Picture p = sliced(size, size, border);
  bevelPanel(p.c(), 4, 4, size - 8, size - 8, border * 0.45, face, rim, border * 0.28);
  rivets(p.c(), 4, 4, size - 8, size - 14, border * 0.45);
  return p;
}

Picture button(const Rgb& face, bool pressed) {
  const int w = 256, h = 112, border = 40;
  Picture p = sliced(w, h, border);
  const Canvas& c = p.c();
  // The face is 90 px high in both states and slides over a darker side. Released, top is 4, the
  // face ends at 94 and the side at 108, so 14 px of side show. Pressed, top is 12 and the face
  // ends at 102, hiding the side that ends at 100.
  const double drop = pressed ? 2 : 10;
  c.fill(rrect(4, 14, w - 8, h - 18, 26), ink::kOutline);
  const double top = 4 + (10 - drop);
  c.fill(rrect(4, top, w - 8, h - 8 - (10 - drop) - 10 + drop, 26), face.shade(0.45));
  const Rgb f = pressed ? face.shade(0.15) : face;
  c.cel(rrect(4, top, w - 8, h - 22, 26), Tone::of(f, 0.35, 0.25), {6, 5, 5});
  c.fill(rrect(24, top + 10, w - 48, 12, 6), hex(0xffffff, pressed ? 0.12 : 0.3));
  return p;
}

Picture roundButton(bool pressed) {
  const int s = 200;
  Picture p = Picture::centred(s, s);
  const Canvas& c = p.c();
  const double r = 88;
  c.fill(oval(s / 2.0, s / 2.0 + 6, r, r), ink::kOutline.withAlpha(0.6));
  c.cel(oval(s / 2.0, s / 2.0, r, r), Tone::of(pressed ? hex(0x3a3c3a) : hex(0x4e524c), 0.3, 0.35), {8, 5, 6});
  c.stroke(oval(s / 2.0, s / 2.0, r - 10, r - 10), pressed ? hex(0xd8b040) : hex(0x8a8c80), 4);
  return p;
}

Picture toggle(bool on) {
  const int w = 160, h = 84;
  Picture p = Picture::centred(w, h);
  const Canvas& c = p.c();
  c.cel(rrect(6, 10, w - 12, h - 20, 32), Tone::of(on ? hex(0x5aa83a) : hex(0x5a5a58), 0.25, 0.35), {5, 3, 5});
  // The knob centre is 44 px from either end, so x is 44 when off and 116 when on.
  c.cel(oval(on ? w - 44.0 : 44.0, h / 2.0, 30, 30), Tone::of(hex(0xe8e4d8), 0.3, 0.3), {4, 3, 5});
  return p;
}

Picture checkbox(bool on) {
  Picture p = Picture::centred(84, 84);
  const Canvas& c = p.c();
  c.cel(rrect(8, 8, 68, 68, 12), Tone::of(hex(0x3a3c38), 0.25, 0.35), {4, 3, 5});
  if (on) {
    // The same line is stroked twice, 16 wide in the outline colour and then 9 wide in green,
    // which leaves a 3.5 px edge on each side.
    c.stroke(polyline({{22, 44}, {36, 60}, {64, 24}}), ink::kOutline, 16);
    c.stroke(polyline({{22, 44}, {36, 60}, {64, 24}}), hex(0x8ad84a), 9);
  }
  return p;
}

Picture sliderTrack(bool fill) {
  Picture p = sliced(400, 44, 20);
  const Canvas& c = p.c();
  // Both variants use the same rectangle, so a fill laid over the track lines up with it.
  if (fill) c.cel(rrect(4, 8, 392, 28, 14), Tone::of(hex(0xd8a030), 0.35, 0.3), {4, 3, 4});
  else c.cel(rrect(4, 8, 392, 28, 14), Tone::of(hex(0x2a2a2a), 0.15, 0.35), {4, 2, 5});
  return p;
}

Picture sliderHandle() {
  Picture p = Picture::centred(72, 72);
  p.c().cel(oval(36, 36, 28, 28), Tone::of(hex(0xe8e4d8), 0.3, 0.3), {5, 3, 5});
  p.c().cel(oval(36, 36, 10, 10), Tone::of(hex(0xd8a030)), {2, 1, 3});
  return p;
}

Picture hpBar(bool fill) {
  Picture p = sliced(320, 48, 22);
  const Canvas& c = p.c();
  // The fill is inset 4 px from the frame on every side, and both pictures are 320 x 48, so they
  // align when stacked.
  if (fill) c.cel(rrect(6, 8, 308, 30, 12), Tone::of(hex(0xc82a2a), 0.35, 0.3), {4, 3, 0});
  else c.cel(rrect(2, 4, 316, 38, 16), Tone::of(hex(0x1e1c1a), 0.15, 0.3), {3, 2, 5});
  return p;
}

Picture dim() {
  Picture p = Picture::centred(16, 16);
  // Square corners and full coverage leave no clear edge when the picture is stretched over a
  // larger area.
  p.c().fill(rrect(0, 0, 16, 16, 0), hex(0x000000, 0.62));
  return p;
}

}  // namespace

void addUiJobs(Catalog& cat) {
  const std::string base = "texture/ui/common/", g = "ui: skin";
  cat.add(base + "panel_main", g, [] { return panel(hex(0x3a3a36), hex(0x6a5a44), 256, 64); });
  cat.add(base + "panel_inner", g, [] { return panel(hex(0x262624), hex(0x4a4a44), 128, 32); });
  cat.add(base + "panel_row", g, [] {
    Picture p = sliced(256, 150, 36);
    bevelPanel(p.c(), 4, 4, 248, 142, 18, hex(0x30302c), hex(0x4e4a40), 8);
    return p;
  });
  cat.add(base + "panel_title", g, [] {
    Picture p = sliced(320, 100, 44);
    const Canvas& c = p.c();
    // The notched ends lie within the 44 px margins (x up to 40 on the left, from 280 on the
    // right), so stretching lengthens just the straight middle.
    c.cel(poly({{4, 20}, {40, 20}, {40, 8}, {280, 8}, {280, 20}, {316, 20}, {296, 52}, {316, 84}, {4, 84}, {24, 52}}),
          Tone::of(hex(0x8a2222), 0.3, 0.35), {6, 3, 5});
    return p;
  });
  cat.add(base + "dim", g, dim);
  const std::pair<const char*, Rgb> buttons[] = {{"green", hex(0x5aa83a)}, {"red", hex(0xc83a2a)}, {"yellow", hex(0xe0a828)}, {"blue", hex(0x3a7ac8)},
                                                 {"grey", hex(0x6a6a66)}};
  for (const auto& [name, col] : buttons) {
    // Copied because C++17 lambdas cannot capture a structured binding. Capturing by value also
    // lets a job outlive the local buttons array.
    const Rgb c = col;
    cat.add(base + "button_" + name, g, [c] { return button(c, false); });
    cat.add(base + "button_" + name + "_pressed", g, [c] { return button(c, true); });
  }
  cat.add(base + "button_round", g, [] { return roundButton(false); });
  cat.add(base + "button_round_pressed", g, [] { return roundButton(true); });
  cat.add(base + "toggle_off", g, [] { return toggle(false); });
  cat.add(base + "toggle_on", g, [] { return toggle(true); });
  cat.add(base + "checkbox_off", g, [] { return checkbox(false); });
  cat.add(base + "checkbox_on", g, [] { return checkbox(true); });
  cat.add(base + "slider_track", g, [] { return sliderTrack(false); });
  cat.add(base + "slider_fill", g, [] { return sliderTrack(true); });
  cat.add(base + "slider_handle", g, sliderHandle);
  cat.add(base + "scroll_track", g, [] {
    Picture p = sliced(32, 200, 14);
    p.c().cel(rrect(4, 4, 24, 192, 12), Tone::of(hex(0x1e1e1c)), {2, 1, 4});
    return p;
  });
  cat.add(base + "scroll_handle", g, [] {
    Picture p = sliced(32, 96, 14);
    p.c().cel(rrect(4, 4, 24, 88, 12), Tone::of(hex(0x8a8478)), {3, 2, 4});
    return p;
  });
  cat.add("texture/ui/fight/hp_frame", g, [] { return hpBar(false); });
  cat.add("texture/ui/fight/hp_fill", g, [] { return hpBar(true); });
  addUiIconJobs(cat);
  addUiPictureJobs(cat);
  addUiTrainingJobs(cat);
}

}  // namespace artgen
