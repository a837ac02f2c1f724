#pragma once
// The second kind of meat chunk: thrown like Meat, goes back to op_meat2 and leaves no splat.
#include "game/zombies/Meat.h"

class Meat2 : public Meat {
 protected:
  ObjectPool* homePool() const override;
  bool leavesSplat() const override { return false; }
};
