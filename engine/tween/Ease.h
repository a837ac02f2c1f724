#pragma once
// Easing functions: progress 0..1 in, eased progress out (overshooting for Back and Elastic).
namespace gs {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

float evaluateEase(Ease ease, float t);

}  // namespace gs
