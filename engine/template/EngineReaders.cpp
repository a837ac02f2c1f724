// The engine's components as template entries: {"type": "SpriteRenderer", "sprite": ..., ...}.
// Each reader names every field it takes; anything else in the entry is an unknown field.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Str.h"
#include "engine/io/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/ComponentTypes.h"

namespace gs {
namespace {

// Shared by the renderers and SortingGroup. An entry without "sortingLayer" leaves the component's
// layer as it was instead of setting a fallback.
void readSorting(SortedComponent& c, TemplateFields& f) {
  // The else branch drops its result: the call still names the field on this path, so every field
  // the reader takes is asked for whether or not the entry has it. The same pattern recurs below
  // for fields that must not be set when absent.
  if (f.has("sortingLayer")) c.setSortingLayerName(f.text("sortingLayer"));
  else f.text("sortingLayer");
  // The bounds are those of a signed 16-bit number.
  c.setSortingOrder(f.integer("order", 0, -32768, 32767));
}

void readRenderer(Renderer& r, TemplateFields& f) {
  readSorting(r, f);
  // The position of the word in the list is cast to the enum, so the list must stay in BlendMode's
  // order: "additive" is at 1 and becomes the enum value 1.
  r.setBlendMode(static_cast<BlendMode>(f.choice("blend", {"alpha", "additive", "multiply"}, 0)));
  r.setEnabled(f.flag("enabled", true));
}

void readSpriteRenderer(SpriteRenderer& r, TemplateFields& f) {
  r.setSprite(f.sprite("sprite"));
  r.setColor(f.color("color", Color::white()));
  r.setFlipX(f.flag("flipX", false));
  r.setFlipY(f.flag("flipY", false));
  readRenderer(r, f);
}

void readSortingGroup(SortingGroup& g, TemplateFields& f) {
  readSorting(g, f);
  g.setEnabled(f.flag("enabled", true));
}

void readLineRenderer(LineRenderer& l, TemplateFields& f) {
  l.setPositions(f.points("positions"));
  l.setUseWorldSpace(f.flag("worldSpace", true));
  // "width" is the fallback for both ends, and either end can override it: width 0.3 with endWidth
  // 0 gives a line tapering from 0.3 to 0.
  float width = f.number("width", 0.1f);
  l.setWidths(f.number("startWidth", width), f.number("endWidth", width));
  // The colour works as the width does, one value for both ends unless an end has its own.
  Color color = f.color("color", Color::white());
  l.setColors(f.color("startColor", color), f.color("endColor", color));
  readRenderer(l, f);
}

// Colliders take their object's layer; a collider entry may set it for the object.
void readCollider(Collider2D& c, TemplateFields& f) {
  c.setTrigger(f.flag("trigger", false));
  c.setOffset(f.vec2("offset", {0, 0}));
  // The fallback is the collider's present value, so an entry that leaves the field out changes
  // nothing. Bounciness is read the same way.
  c.setFriction(f.number("friction", c.friction()));
  c.setBounciness(f.number("bounciness", c.bounciness()));
  // The layer belongs to the whole object, so it is set just when the entry names one; applying
  // the fallback 0 would overwrite the layer the object already has. When several colliders on one
  // object name a layer, the last one read wins.
  if (f.has("layer")) c.gameObject()->setLayer(f.layer("layer", 0));
  else f.layer("layer", 0);
  c.setEnabled(f.flag("enabled", true));
}

void readBoxCollider(BoxCollider2D& c, TemplateFields& f) {
  c.setSize(f.vec2("size", {1, 1}));
  readCollider(c, f);
}

void readCircleCollider(CircleCollider2D& c, TemplateFields& f) {
  float radius = f.number("radius", 0.5f);
  // A radius of 0 passes, unlike a mass of 0 in readRigidbody.
  if (radius < 0) f.fail("\"radius\" must not be negative");
  c.setRadius(radius);
  readCollider(c, f);
}

void readRigidbody(Rigidbody2D& r, TemplateFields& f) {
  // The words must stay in RigidbodyType2D's order, as their position is cast to it: "static"
  // gives 2.
  r.setBodyType(static_cast<RigidbodyType2D>(f.choice("bodyType", {"dynamic", "kinematic", "static"}, 0)));
  float mass = f.number("mass", 1);
  if (mass <= 0) f.fail("\"mass\" must be more than 0");
  r.setMass(mass);
  r.setGravityScale(f.number("gravityScale", 1));
  r.setDrag(f.number("drag", 0));
  r.setAngularDrag(f.number("angularDrag", 0.05f));
  r.setFreezeRotation(f.flag("freezeRotation", false));
  r.setContinuous(f.flag("continuous", false));
  r.setSimulated(f.flag("simulated", true));
  r.setInterpolate(f.flag("interpolate", true));
  r.setSleepingAllowed(f.flag("sleepingAllowed", true));
  r.setUseFullKinematicContacts(f.flag("fullKinematicContacts", false));
}

// Fields common to the joints. The hinge and spring readers call this first, then read their own.
void readJoint(Joint2D& j, TemplateFields& f) {
  // The body arrives through a callback, not as a return value. The lambda holds a reference to
  // the joint, so the joint must still exist whenever it runs.
  f.component<Rigidbody2D>("connectedBody", [&j](Rigidbody2D* body) { j.setConnectedBody(body); });
  j.setAnchor(f.vec2("anchor", {0, 0}));
  if (f.has("connectedAnchor")) j.setConnectedAnchor(f.vec2("connectedAnchor", {0, 0}));
  else f.vec2("connectedAnchor", {0, 0});
  // Keep this after the anchor: the fallback is the flag as it stands now, so whatever
  // setConnectedAnchor did to it remains unless the entry names the flag.
  j.setAutoConfigureConnectedAnchor(f.flag("autoConfigureConnectedAnchor", j.autoConfigureConnectedAnchor()));
  j.setEnableCollision(f.flag("enableCollision", false));
  j.setEnabled(f.flag("enabled", true));
}

void readHinge(HingeJoint2D& h, TemplateFields& f) {
  readJoint(h, f);
  h.setUseLimits(f.flag("useLimits", false));
  // Limits are set when given, but "useLimits" alone turns them on. Equal values such as [30, 30]
  // are accepted, while [45, -45] is refused. The size is tested first so that the comparison does
  // not read missing elements.
  if (f.has("limits")) {
    std::vector<float> l = f.numbers("limits");
    if (l.size() != 2 || l[0] > l[1]) f.fail("\"limits\" must be [min, max] in degrees, min first");
    h.setLimits(l[0], l[1]);
  } else {
    f.numbers("limits");
  }
  h.setUseMotor(f.flag("useMotor", false));
  // The group is read even when the entry has none, and the motor is then set with JointMotor2D's
  // own defaults. Giving a motor does not switch it on; "useMotor" does.
  TemplateFields& m = f.group("motor");
  JointMotor2D motor;
  motor.motorSpeed = m.number("speed", motor.motorSpeed);
  motor.maxMotorTorque = m.number("maxTorque", motor.maxMotorTorque);
  h.setMotor(motor);
}

void readSpring(SpringJoint2D& s, TemplateFields& f) {
  readJoint(s, f);
  if (f.has("distance")) s.setDistance(f.number("distance", 0));
  else f.number("distance", 0);
  // As with the connected anchor, the fallback is read after the distance is set, so the order of
  // these lines matters.
  s.setAutoConfigureDistance(f.flag("autoConfigureDistance", s.autoConfigureDistance()));
  s.setFrequency(f.number("frequency", 1));
  s.setDampingRatio(f.number("dampingRatio", 0));
}

void readAnimator(Animator& a, TemplateFields& f) {
  std::string path = f.text("controller");
  // An empty path means no controller and is not an error; a path that does not load fails, and
  // the message names the file with its extension.
  if (!path.empty()) {
    auto controller = f.resources().load<AnimatorController>(path);
    if (!controller) f.fail(str("controller \"", path, "\" cannot be loaded (", path, ".json)"));
    a.setController(controller);
  }
  a.setSpeed(f.number("speed", 1));
  // The mode is touched just when the flag is true; otherwise the animator keeps the one it has.
  if (f.flag("unscaledTime", false)) a.setUpdateMode(AnimatorUpdateMode::UnscaledTime);
  a.setEnabled(f.flag("enabled", true));
}

// A number, or [min, max] drawn between.
MinMax minMax(TemplateFields& f, const char* key, MinMax fallback) {
  // The range travels as a Vec2, x for min and y for max: [2, 5] gives min 2 and max 5, [5, 2]
  // fails, and equal ends pass.
  Vec2 v = f.vec2(key, {fallback.min, fallback.max});
  if (v.x > v.y) f.fail(str("\"", key, "\" must be a number or [min, max], min first"));
  return {v.x, v.y};
}

void readParticles(ParticleSystem& p, TemplateFields& f) {
  p.setSprite(f.sprite("sprite"));
  // An entry without a seed does not call setRandomSeed, so it is not the same as writing "seed":
  // 0. The lower bound of 0 keeps a negative number from wrapping round in the unsigned cast.
  if (f.has("seed")) p.setRandomSeed(static_cast<uint64_t>(f.integer("seed", 0, 0)));
  else f.integer("seed", 0);
  readRenderer(p, f);

  TemplateFields& m = f.group("main");
  // A reference into the component, so the assignments below take effect directly. Each value
  // falls back on what the system already holds.
  ParticleMain& main = p.main();
  main.duration = m.number("duration", main.duration);
  main.loop = m.flag("loop", main.loop);
  main.playOnAwake = m.flag("playOnAwake", main.playOnAwake);
  main.startDelay = minMax(m, "startDelay", main.startDelay);
  main.startLifetime = minMax(m, "startLifetime", main.startLifetime);
  main.startSpeed = minMax(m, "startSpeed", main.startSpeed);
  main.startSize = minMax(m, "startSize", main.startSize);
  main.startRotation = minMax(m, "startRotation", main.startRotation);
  // One colour serves both ends unless an end is given: a red startColor with a blue startColorMax
  // gives the range red to blue.
  Color color = m.color("startColor", main.startColorMin);
  main.startColorMin = m.color("startColorMin", color);
  main.startColorMax = m.color("startColorMax", color);
  main.gravityModifier = m.number("gravityModifier", main.gravityModifier);
  // The enum is cast to a position for the fallback and back again for the result, so the words
  // must keep SimulationSpace's order.
  main.space = static_cast<SimulationSpace>(m.choice("space", {"local", "world"}, static_cast<int>(main.space)));
  main.simulationSpeed = m.number("simulationSpeed", main.simulationSpeed);
  main.useUnscaledTime = m.flag("unscaledTime", main.useUnscaledTime);
  main.maxParticles = m.integer("maxParticles", main.maxParticles, 0, 100000);

  TemplateFields& e = f.group("emission");
  ParticleEmission& emission = p.emission();
  emission.enabled = e.flag("enabled", emission.enabled);
  emission.rateOverTime = e.number("rateOverTime", emission.rateOverTime);
  // Bursts are added to those the emission already has. A count of 0 is accepted, but cycles must
  // be at least 1.
  for (TemplateFields* b : e.groups("bursts")) {
    ParticleBurst burst;
    burst.time = b->number("time", burst.time);
    burst.count = b->integer("count", burst.count, 0, 100000);
    burst.cycles = b->integer("cycles", burst.cycles, 1, 100000);
    burst.interval = b->number("interval", burst.interval);
    emission.bursts.push_back(burst);
  }

  TemplateFields& s = f.group("shape");
  ParticleShape& shape = p.shape();
  shape.enabled = s.flag("enabled", shape.enabled);
  shape.angle = s.number("angle", shape.angle);
  shape.arc = s.number("arc", shape.arc);
  shape.radius = s.number("radius", shape.radius);

  TemplateFields& v = f.group("velocityOverLifetime");
  ParticleVelocityOverLifetime& vel = p.velocityOverLifetime();
  // Writing the group at all turns the module on, since the fallback asks the outer entry whether
  // the group is there; "enabled": false inside it keeps the values but leaves it off. The colour,
  // size, rotation and collision groups work alike, whereas emission and shape fall back on their
  // own flags.
  vel.enabled = v.flag("enabled", f.has("velocityOverLifetime"));
  vel.velocity = v.vec2("velocity", vel.velocity);
  vel.space = static_cast<SimulationSpace>(v.choice("space", {"local", "world"}, static_cast<int>(vel.space)));

  TemplateFields& c = f.group("colorOverLifetime");
  ParticleColorOverLifetime& col = p.colorOverLifetime();
  col.enabled = c.flag("enabled", f.has("colorOverLifetime"));
  col.start = c.color("start", col.start);
  col.end = c.color("end", col.end);

  TemplateFields& z = f.group("sizeOverLifetime");
  ParticleSizeOverLifetime& size = p.sizeOverLifetime();
  size.enabled = z.flag("enabled", f.has("sizeOverLifetime"));
  size.start = z.number("start", size.start);
  size.end = z.number("end", size.end);

  TemplateFields& r = f.group("rotationOverLifetime");
  ParticleRotationOverLifetime& rot = p.rotationOverLifetime();
  rot.enabled = r.flag("enabled", f.has("rotationOverLifetime"));
  rot.angularVelocity = minMax(r, "angularVelocity", rot.angularVelocity);

  TemplateFields& k = f.group("collision");
  ParticleCollision& hit = p.collision();
  hit.enabled = k.flag("enabled", f.has("collision"));
  hit.collidesWith = k.layerMask("collidesWith", hit.collidesWith);
  hit.bounce = k.number("bounce", hit.bounce);
  hit.dampen = k.number("dampen", hit.dampen);
  hit.lifetimeLoss = k.number("lifetimeLoss", hit.lifetimeLoss);
  hit.sendCollisionMessages = k.flag("sendCollisionMessages", hit.sendCollisionMessages);
}

void readAudioSource(AudioSource& a, TemplateFields& f) {
  std::string path = f.text("clip");
  // Handled like the animator's controller: an empty path leaves the clip unset, and a failed load
  // is reported with the file name.
  if (!path.empty()) {
    auto clip = f.resources().load<AudioClip>(path);
    if (!clip) f.fail(str("clip \"", path, "\" cannot be loaded (", path, ".wav)"));
    a.setClip(clip);
  }
  a.setPitch(f.number("pitch", 1));
  a.setVolume(f.number("volume", 1));
  a.setLoop(f.flag("loop", false));
  a.setMute(f.flag("mute", false));
  a.setPlayOnAwake(f.flag("playOnAwake", false));
  a.setEnabled(f.flag("enabled", true));
}

}  // namespace

// Each line uses the overload that adds a default-constructed component and then runs the reader,
// which is why the readers can take the component's own values as fallbacks. No node key is
// passed, so these types are named through "type".
void addEngineComponentReaders(ComponentTypes& types) {
  types.add<SpriteRenderer>("SpriteRenderer", readSpriteRenderer);
  types.add<SortingGroup>("SortingGroup", readSortingGroup);
  types.add<LineRenderer>("LineRenderer", readLineRenderer);
  types.add<BoxCollider2D>("BoxCollider2D", readBoxCollider);
  types.add<CircleCollider2D>("CircleCollider2D", readCircleCollider);
  types.add<Rigidbody2D>("Rigidbody2D", readRigidbody);
  types.add<HingeJoint2D>("HingeJoint2D", readHinge);
  types.add<SpringJoint2D>("SpringJoint2D", readSpring);
  types.add<Animator>("Animator", readAnimator);
  types.add<ParticleSystem>("ParticleSystem", readParticles);
  types.add<AudioSource>("AudioSource", readAudioSource);
}

}  // namespace gs
