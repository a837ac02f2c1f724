/*
 * Converts a button's rectangle to JSON text and back for the preference store. Anchors and pivot
 * are not recorded, so a record restores the same place only while those are unchanged.
 */
#include "game/screens/BtnRectTransformData.h"

#include <nlohmann/json.hpp>

#include "engine/io/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"

BtnRectTransformData::BtnRectTransformData(const gs::RectTransform& rect)
    : x(rect.anchoredPosition().x), y(rect.anchoredPosition().y), width(rect.sizeDelta().x), height(rect.sizeDelta().y) {}

std::optional<BtnRectTransformData> BtnRectTransformData::fromJson(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // With exceptions off, malformed text yields a discarded value, which fails the object test
  // below.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  float v[4];
  const char* names[4] = {"x", "y", "width", "height"};
  for (int i = 0; i < 4; ++i) {
    auto it = j.find(names[i]);
    // All four numbers or nothing: a record without height is refused whole.
    if (it == j.end() || !it->is_number()) return std::nullopt;
    v[i] = it->get<float>();
  }
  return BtnRectTransformData(v[0], v[1], v[2], v[3]);
}

std::string BtnRectTransformData::toJson() const {
  // The ordered type keeps the keys in this sequence; the plain one would sort them by name.
  nlohmann::ordered_json j;
  j["x"] = x;
  j["y"] = y;
  j["width"] = width;
  j["height"] = height;
  return j.dump();
}

std::optional<BtnRectTransformData> BtnRectTransformData::load(const gs::PlayerPrefs& prefs, const std::string& buttonName) {
  return fromJson(prefs.getString(buttonName));
}

void BtnRectTransformData::SetRecttransform(gs::RectTransform& rect) const {
  rect.setAnchoredPosition({x, y});
  rect.setSizeDelta({width, height});
}

void BtnRectTransformData::SetChildsize(gs::RectTransform& rect) const { rect.setSizeDelta({width, height}); }
