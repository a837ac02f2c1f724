#include "game/zombies/ZombieBodyDir.h"

#include "engine/anim/Animator.h"

std::string ZombieBodyDir::considerDir() { return "toKneel"; }
