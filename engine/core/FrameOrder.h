#pragma once
// Every engine system's place in the frame, in one list. Within each phase, and when drawing,
// systems run in this order; a system's order() returns its place. Places are far apart so a
// game or test system can slot in between (a backdrop under the world, a HUD over it); systems
// that share a place run in the order of their type names, never in the order they were first
// used. docs/architecture.md shows the same list.
namespace gs {

enum class FramePlace : int {
  // Input phase
  Input = -1000,         // Input: window events and the input script become touches and keys
  AppLifecycle = -975,   // AppLifecycle: focus, background and device-reset events to listeners
  HostMessages = -950,   // HostMessagePump: the host's queued messages
  UIEvents = -900,       // EventSystem: touches become clicks and drags on widgets
  // Fixed steps and the end of the fixed steps
  Physics = -100,        // Physics2D: transforms to bodies, the step, contacts, drawn poses
  // Animate phase
  Animation = -80,       // AnimationSystem: animators advance and fire their key-frame events
  Particles = -70,       // ParticleSimulation: particles move and collide
  // LateStep phase
  Tweens = -60,          // TweenSystem
  // EndOfFrame phase
  Audio = -50,           // AudioSystem: finished one-shot voices are let go
  Preferences = -40,     // PlayerPrefs: written when they changed
  // Drawing
  Backdrop = -10,        // a full-screen fill under the world
  Render = 0,            // RenderSystem: cameras draw the world's renderers
  UI = 100,              // UISystem: canvases over the world
  // Services with no work in the frame
  Resources = 1000,
  Localization = 1010,
  PhysicsLayers = 1020,
  UIComponentTypes = 1030,
};

constexpr int frameOrder(FramePlace place) { return static_cast<int>(place); }

}  // namespace gs
