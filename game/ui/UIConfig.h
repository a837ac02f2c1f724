#pragma once
// The panel table: id -> layer and resource path.
#include <map>
#include <optional>

#include "game/ui/UIDefs.h"

class UIConfig {
 public:
  // Fills the table; does nothing when it is already filled.
  static void init();
  // The row of `id`, or nothing.
  static std::optional<UIParam> getParam(UIENum id);

  static inline std::map<UIENum, UIParam> mDic;
};
