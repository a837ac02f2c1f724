#pragma once
// A fight button's stored rectangle: its anchored position and size, kept in the preference store
// under the button's name as {"x", "y", "width", "height"} (docs/formats.md, "Button layout
// record"). The button layout dialog writes it; the fight HUD applies it.
#include <optional>
#include <string>

namespace gs {
class RectTransform;
class PlayerPrefs;
}  // namespace gs

struct BtnRectTransformData {
  float x = 0, y = 0, width = 0, height = 0;

  BtnRectTransformData() = default;
  BtnRectTransformData(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  // Copies the rectangle's anchored position and size.
  explicit BtnRectTransformData(const gs::RectTransform& rect);

  // Nothing for an empty text or one that is not such a record.
  static std::optional<BtnRectTransformData> fromJson(const std::string& text);
  std::string toJson() const;
  // The record stored under `buttonName`, if any.
  static std::optional<BtnRectTransformData> load(const gs::PlayerPrefs& prefs, const std::string& buttonName);

  // Position and size; size only.
  void SetRecttransform(gs::RectTransform& rect) const;
  void SetChildsize(gs::RectTransform& rect) const;
};
