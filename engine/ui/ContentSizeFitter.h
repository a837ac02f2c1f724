#pragma once
// Sizes its own rectangle to what its content asks for: a text's preferred width (a tip strip
// that grows with its words), a list's total height.
#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"

namespace gs {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component, public LayoutController {
 public:
  FitMode horizontalFit() const { return mFit[0]; }
  FitMode verticalFit() const { return mFit[1]; }
  void setHorizontalFit(FitMode m) { mFit[0] = m; }
  void setVerticalFit(FitMode m) { mFit[1] = m; }

  void setLayout(RectAxis axis) override;
  bool controlsSelf() const override { return true; }

 protected:
  void awake() override;

 private:
  FitMode mFit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace gs
