#pragma once
// How a renderer's pixels combine with what is already drawn: alpha for ordinary sprites,
// additive for light (muzzle flashes, fire, sparks), multiply for darkening (shadows, blood pools).
namespace gs {

enum class BlendMode { Alpha, Additive, Multiply };

}  // namespace gs
