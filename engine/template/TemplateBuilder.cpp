// Building one instance of a template: the tree of nodes, nested templates and rigs, the
// components through the registry, then the references once every object exists.
#include "engine/template/TemplateBuilder.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Str.h"
#include "engine/io/Resources.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/template/ComponentTypes.h"
#include "engine/template/Figure.h"
#include "engine/template/Template.h"
#include "engine/ui/RectTransform.h"

namespace gs::tpl {
namespace {

// A template that nests itself would never end; real ones go two or three deep.
constexpr size_t kMaxNesting = 16;

// Row stands for the "template" field.
enum class Key { Name, Active, Tag, Layer, Position, Rotation, Scale, Rect, Components, Children, Row, Instance, Rig, Dressing };

struct KeyName {
  std::string_view name;
  Key key;
};
// A node field that is not listed here is looked up as a widget key and refused if the registry
// does not know it. A new structural field therefore needs an entry here as well as handling in
// readNode.
constexpr KeyName kKeys[] = {{"name", Key::Name},         {"active", Key::Active},     {"tag", Key::Tag},
                             {"layer", Key::Layer},       {"position", Key::Position}, {"rotation", Key::Rotation},
                             {"scale", Key::Scale},       {"rect", Key::Rect},         {"components", Key::Components},
                             {"children", Key::Children}, {"template", Key::Row},      {"instance", Key::Instance},
                             {"rig", Key::Rig},           {"dressing", Key::Dressing}};

bool structuralKey(std::string_view k, Key& out) {
  for (const KeyName& n : kKeys)
    if (k == n.name) {
      out = n.key;
      return true;
    }
  return false;
}

// Deliberately lenient: a "template" that is not a boolean counts as no row, so the node gets
// built and readNode reports the wrong type. An entry that is not an object likewise goes on to
// buildNode, which reports it.
bool isRow(const Json& node) {
  auto it = node.find("template");
  return it != node.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// A call without a live target does nothing. A fixed argument from the file takes precedence over
// the value the widget passes.
void BoundCall::call(const Value& widgetValue) const {
  if (Component* c = target.get()) c->receiveMessage(handler, fixedArg ? arg : widgetValue);
}

void callAll(const Calls& calls, const Value& widgetValue) {
  // Copies: a handler may destroy the widget that holds the list.
  Calls copy = calls;
  for (const auto& c : copy) c->call(widgetValue);
}

Builder::Builder(Engine& engine, std::string source, bool searchAbove)
    : mEngine(engine),
      mResources(&engine.system<Resources>()),
      mTypes(&engine.system<ComponentTypes>()),
      mSource(std::move(source)),
      mSearchAbove(searchAbove) {}

// Objects made by a rig are not recorded themselves, so they take the scope of the node that
// carries the rig. That is why the search climbs instead of looking up `at` alone.
const Builder::Scope& Builder::scopeOf(const GameObject& at) const {
  // The file the nearest recorded object at or above `at` came from.
  for (const GameObject* go = &at; go;) {
    auto it = mScopeOf.find(go);
    if (it != mScopeOf.end()) return mScopes[it->second];
    Transform* p = go->transform().parent();
    go = p ? &p->gameObject() : nullptr;
  }
  return mScopes.front();
}

// Builds the path backwards from `at` up to the root of its own file, giving for example
// "man/torso/head". An object inside a nested template is thus named relative to that template.
std::string Builder::where(const GameObject& at) const {
  const GameObject* root = scopeOf(at).root;
  std::string path = at.name();
  const GameObject* go = &at;
  while (go != root) {
    Transform* p = go->transform().parent();
    if (!p) break;
    go = &p->gameObject();
    path = go->name() + "/" + path;
  }
  return path;
}

// Does not return. The readers below rely on this and use a value directly after the check that
// would have failed. The label of the current context, if one is set, goes before the reason.
void Builder::fail(const GameObject& at, const std::string& what) const {
  const Scope& s = scopeOf(at);
  throw TemplateError{str(s.source, ": node \"", where(at), "\": ", mContext ? mContext->label() + ": " : std::string(), what)};
}

// Refusing unknown fields turns a misspelt key into an error instead of a silently used default.
void Builder::checkKeys(const Json& obj, std::initializer_list<const char*> allowed, const GameObject& at,
                        const char* what) const {
  if (!obj.is_object()) fail(at, str(what, " must be an object"));
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) fail(at, str(what, " has an unknown field \"", it.key(), "\""));
  }
}

float Builder::floatOf(const Json& v, const char* key, const GameObject& at) const {
  if (!v.is_number()) fail(at, str("\"", key, "\" must be a number"));
  // Compared as a double before narrowing: 1e39 is a fine double but exceeds the largest float,
  // about 3.4e38, and is refused.
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    fail(at, str("\"", key, "\" is out of range"));
  return static_cast<float>(d);
}

float Builder::number(const Json& obj, const char* key, float fallback, const GameObject& at) const {
  auto it = obj.find(std::string_view(key));
  return it == obj.end() ? fallback : floatOf(*it, key, at);
}

// The fallback is returned as given, without being compared to min and max. A number written as
// 3.0 is accepted as 3, while 3.5 is refused.
int Builder::integer(const Json& obj, const char* key, int fallback, const GameObject& at, int min, int max) const {
  auto it = obj.find(std::string_view(key));
  if (it == obj.end()) return fallback;
  if (!it->is_number()) fail(at, str("\"", key, "\" must be a whole number"));
  double v = it->get<double>();
  if (it->is_number_float() && v != std::floor(v)) fail(at, str("\"", key, "\" must be a whole number"));
  if (it->is_number_integer()) {
    // Exact for every 64-bit value, so 2^63 - 1 is not mistaken for a double that fits.
    if (it->is_number_unsigned() ? it->get<uint64_t>() > static_cast<uint64_t>(max)
                                 : it->get<int64_t>() < min || it->get<int64_t>() > max)
      fail(at, str("\"", key, "\" is out of range (", min, " to ", max, ")"));
    return static_cast<int>(it->get<int64_t>());
  }
  if (!(v >= min && v <= max)) fail(at, str("\"", key, "\" is out of range (", min, " to ", max, ")"));
  return static_cast<int>(v);
}

// Like the other field readers, this uses the fallback when the key is absent; a value of the
// wrong type fails the build.
bool Builder::flag(const Json& obj, const char* key, bool fallback, const GameObject& at) const {
  auto it = obj.find(std::string_view(key));
  if (it == obj.end()) return fallback;
  if (!it->is_boolean()) fail(at, str("\"", key, "\" must be true or false"));
  return it->get<bool>();
}

std::string Builder::text(const Json& obj, const char* key, const std::string& fallback, const GameObject& at) const {
  auto it = obj.find(std::string_view(key));
  if (it == obj.end()) return fallback;
  if (!it->is_string()) fail(at, str("\"", key, "\" must be a string"));
  return it->get<std::string>();
}

Vec2 Builder::vec2(const Json& obj, const char* key, Vec2 fallback, const GameObject& at) const {
  auto it = obj.find(std::string_view(key));
  if (it == obj.end()) return fallback;
  // One number stands for both axes: "scale": 2 gives (2, 2).
  if (it->is_number()) {
    float v = number(obj, key, 0, at);
    return {v, v};
  }
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    fail(at, str("\"", key, "\" must be [x, y]"));
  return {floatOf((*it)[0], key, at), floatOf((*it)[1], key, at)};
}

Vec3 Builder::vec3(const Json& obj, const char* key, Vec3 fallback, const GameObject& at) const {
  auto it = obj.find(std::string_view(key));
  if (it == obj.end()) return fallback;
  if (!it->is_array() || it->size() < 2 || it->size() > 3) fail(at, str("\"", key, "\" must be [x, y] or [x, y, z]"));
  // Starts from the fallback so that [x, y] leaves z alone. readPose passes the current position,
  // so [3, 4] moves an object at depth 5 to (3, 4, 5).
  float c[3] = {fallback.x, fallback.y, fallback.z};
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& v = (*it)[i];
    if (!v.is_number()) fail(at, str("\"", key, "\" must be [x, y] or [x, y, z]"));
    c[i] = floatOf(v, key, at);
  }
  return {c[0], c[1], c[2]};
}

// Malformed strings, wrong array lengths and other types all fall through to the one failure at
// the end, which names the accepted forms.
Color Builder::color(const Json& obj, const char* key, Color fallback, const GameObject& at) const {
  auto it = obj.find(std::string_view(key));
  if (it == obj.end()) return fallback;
  const Json& v = *it;
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    auto hex = [&](size_t i) -> int {
      char c = s[i];
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
      // Alpha starts at 255, so the short form is opaque.
      int bytes[4] = {255, 255, 255, 255};
      bool ok = true;
      // `i` points just before a digit pair. For "#ff8000" the pairs give 255, 128 and 0 at i = 0,
      // 2 and 4, and the loop ends at i = 6; nine characters allow one more round, which fills
      // alpha.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = hex(i + 1), lo = hex(i + 2);
        ok = ok && hi >= 0 && lo >= 0;
        // A bad digit makes this number meaningless, but `ok` is false by then and the bytes are
        // not used.
        bytes[i / 2] = hi * 16 + lo;
      }
      if (ok) return Color::fromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                                      static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    bool ok = true;
    for (const auto& x : v) ok = ok && x.is_number();
    if (ok)
      return {floatOf(v[0], key, at), floatOf(v[1], key, at), floatOf(v[2], key, at),
              v.size() == 4 ? floatOf(v[3], key, at) : 1.0f};
  }
  fail(at, str("\"", key, "\" must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1"));
}

// Returns the position within `names`, so the order of that list is part of the meaning: with
// {"left", "right"}, "right" gives 1. Callers that cast the result to an enum must list the names
// in the enum's order.
int Builder::choice(const Json& obj, const char* key, std::initializer_list<const char*> names, int fallback,
                    const GameObject& at) const {
  auto it = obj.find(std::string_view(key));
  if (it == obj.end()) return fallback;
  if (!it->is_string()) fail(at, str("\"", key, "\" must be a string"));
  const std::string& s = it->get_ref<const std::string&>();
  int i = 0;
  std::string list;
  for (const char* n : names) {
    if (s == n) return i;
    list += (i ? ", " : "") + std::string("\"") + n + "\"";
    ++i;
  }
  fail(at, str("\"", key, "\" is \"", s, "\"; expected one of ", list));
}

std::shared_ptr<Sprite> Builder::sprite(const Json& obj, const char* key, const GameObject& at) const {
  std::string path = text(obj, key, "", at);
  if (path.empty()) return nullptr;
  // A picture that is missing is warned about by Resources and drawn as a plain rectangle.
  return mResources->load<Sprite>(path);
}

// No path means no font and gives null, but a path that does not load stops the build, unlike a
// missing sprite.
std::shared_ptr<Font> Builder::font(const Json& obj, const char* key, const GameObject& at) const {
  std::string path = text(obj, key, "", at);
  if (path.empty()) return nullptr;
  auto f = mResources->load<Font>(path);
  if (!f) fail(at, str("font \"", path, "\" does not exist"));
  return f;
}

// Accepts a name known to PhysicsLayers or a number. A negative result from the lookup means the
// name is unknown.
int Builder::layer(const Json& obj, const char* key, int fallback, const GameObject& at) const {
  auto it = obj.find(std::string_view(key));
  if (it == obj.end()) return fallback;
  if (it->is_string()) {
    int l = mEngine.system<PhysicsLayers>().nameToLayer(it->get<std::string>());
    if (l < 0) fail(at, str("\"", key, "\": no physics layer is named \"", it->get<std::string>(), "\""));
    return l;
  }
  if (!it->is_number()) fail(at, str("\"", key, "\" must be a layer name or a number 0..31"));
  return integer(obj, key, fallback, at, 0, 31);
}

// An empty path gives `from` itself. Names are searched among direct children, one level per
// segment, so the objects must already exist; bindings postpone their lookups for that reason.
GameObject* Builder::resolve(const GameObject& from, const std::string& path, const char* what) const {
  const GameObject* root = scopeOf(from).root;
  const GameObject* at = &from;
  std::string_view rest = path;
  // A leading slash starts at the root of the file that `from` belongs to, which for a node in a
  // nested template is the nested root.
  if (!rest.empty() && rest[0] == '/') {
    at = root;
    rest.remove_prefix(1);
  }
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view seg = rest.substr(0, slash);
    // Taking "../bar/fill" apart: the segment is "..", then "bar", then "fill", after which `rest`
    // is empty and the loop ends.
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (seg.empty() || seg == ".") continue;
    if (seg == "..") {
      // Stopping at the file's root keeps a path from reaching objects its own file does not
      // describe.
      Transform* p = at == root ? nullptr : at->transform().parent();
      if (!p) fail(from, str(what, " \"", path, "\" leads above the template's root"));
      at = &p->gameObject();
      continue;
    }
    Transform* found = nullptr;
    // The first child with the name wins, so a later sibling of the same name cannot be reached by
    // path.
    for (Transform* c : at->transform().children())
      if (c->gameObject().name() == seg) {
        found = c;
        break;
      }
    if (!found) fail(from, str(what, " \"", path, "\": no object \"", std::string(seg), "\" under \"", where(*at), "\""));
    at = &found->gameObject();
  }
  return const_cast<GameObject*>(at);
}

// Accepts a handler name, an object, or a list mixing both. The returned calls have no target yet;
// finish() fills them in, so they must not be used before then.
Calls Builder::bindings(const Json& obj, const char* key, const GameObject& at, const char* what) {
  Calls out;
  auto found = obj.find(std::string_view(key));
  if (found == obj.end()) return out;
  const Json& v = *found;
  std::vector<const Json*> specs;
  if (v.is_array()) for (const auto& x : v) specs.push_back(&x);
  else specs.push_back(&v);
  for (const Json* spec : specs) {
    // Shared between the returned list and the fixup below, so the target set later shows up in
    // the widget's copy of the list.
    auto call = std::make_shared<BoundCall>();
    std::string targetPath, argObject;
    if (spec->is_string()) {
      call->handler = spec->get<std::string>();
    } else {
      checkKeys(*spec, {"call", "arg", "argObject", "target"}, at, str(what, " binding").c_str());
      call->handler = text(*spec, "call", "", at);
      targetPath = text(*spec, "target", "", at);
      argObject = text(*spec, "argObject", "", at);
      if (spec->contains("arg")) {
        const Json& a = (*spec)["arg"];
        // Marks the argument as given even when its value is false, 0 or an empty string.
        call->fixedArg = true;
        if (a.is_string()) call->arg = a.get<std::string>();
        else if (a.is_boolean()) call->arg = a.get<bool>();
        else if (a.is_number_integer()) call->arg = integer(*spec, "arg", 0, at);
        else if (a.is_number()) call->arg = number(*spec, "arg", 0, at);
        else fail(at, str(what, ": \"arg\" must be a string, a number or true/false"));
      }
    }
    if (call->handler.empty()) fail(at, str(what, " binding names no handler (\"call\")"));
    GameObject* widget = const_cast<GameObject*>(&at);
    std::string label = what;
    // Put off because the target may stand later in the file. The strings are captured by value as
    // the locals are gone by then, and the builder itself must live until finish() has run.
    later([this, call, widget, targetPath, argObject, label] {
      if (!argObject.empty()) {
        // Replaces a plain "arg" when a binding gives both.
        call->arg = Value(resolve(*widget, argObject, "argObject"));
        call->fixedArg = true;
      }
      // The named target, else the nearest object from the widget up to the instance's root
      // with a component that offers the handler.
      GameObject* start = targetPath.empty() ? widget : resolve(*widget, targetPath, "target");
      // Within an object the first component that offers the handler is taken. A button's "close"
      // is tried on the button, then its parent, and so on upwards, so a nearer handler hides one
      // further up.
      for (GameObject* go = start; go;) {
        for (const auto& c : go->components()) {
          if (c->handlesMessage(call->handler)) {
            call->target = c.get();
            return;
          }
        }
        // A named target is searched alone, without climbing. Otherwise the climb ends at the
        // instance's root, or goes on above it for a row that has to reach its panel.
        if (!targetPath.empty() || (go == mRoot && !mSearchAbove)) break;
        Transform* p = go->transform().parent();
        go = p ? &p->gameObject() : nullptr;
      }
      fail(*widget, str(label, " calls \"", call->handler, "\", which no component of the instance handles"));
    });
    out.push_back(call);
  }
  return out;
}

GameObject* Builder::buildRoot(const Json& node, const std::string* name, GameObject* parent, Scene& scene) {
  return buildNode(node, name, parent, scene);
}

// Creates or reuses the object before validating the node, because fail() needs an object to name
// in its message. A name of the wrong type is passed over here and reported by readNode.
GameObject* Builder::buildNode(const Json& node, const std::string* nameIn, GameObject* parent, Scene& scene) {
  std::string name = nameIn ? *nameIn : "GameObject";
  if (!nameIn && node.is_object()) {
    auto n = node.find("name");
    if (n != node.end() && n->is_string()) name = n->get<std::string>();
  }
  // A child named like an object a rig or a nested template made under the same parent extends it.
  GameObject* go = nullptr;
  // Restricting the match to mMade means that two ordinary siblings of the same name stay two
  // objects.
  if (parent && !mMade.empty())
    for (Transform* c : parent->transform().children())
      if (c->gameObject().name() == name &&
          std::find(mMade.begin(), mMade.end(), &c->gameObject()) != mMade.end()) {
        go = &c->gameObject();
        break;
      }
  if (!go) {
    go = parent ? parent->createChild(name) : scene.createObject(name);
    // A reused object keeps the scope it had.
    mScopeOf[go] = mCurrentScope;
  }
  // The first node built becomes the instance's root. Its scope is registered before the first
  // check below, since fail() falls back on the front of mScopes.
  if (!mRoot) {
    mRoot = go;
    mScopes.push_back({mSource, go});
    mNesting.push_back(mSource);
    // Built switched off, so that every component wakes with the whole tree in place.
    go->setActive(false);
  }
  if (!node.is_object()) fail(*go, "a node must be an object");
  readNode(*go, node, scene);
  return go;
}

// The loop mostly collects pointers, and the work follows in a fixed order, independent of the
// order of keys in the file: nested content, own fields, rect, widgets, components, children.
void Builder::readNode(GameObject& go, const Json& node, Scene& scene) {
  // One pass over the keys: the node's own fields, and widgets in the registry's reading order.
  const Json* instance = nullptr;
  const Json* rect = nullptr;
  const Json* components = nullptr;
  const Json* children = nullptr;
  bool hasRig = false;
  struct Widget {
    int index;
    const std::string* key;
    const Json* value;
  };
  Widget widgets[24];
  size_t widgetCount = 0;
  for (auto it = node.begin(); it != node.end(); ++it) {
    Key k;
    if (structuralKey(it.key(), k)) {
      switch (k) {
        case Key::Instance: instance = &*it; break;
        case Key::Rect: rect = &*it; break;
        case Key::Components: components = &*it; break;
        case Key::Children: children = &*it; break;
        case Key::Rig: hasRig = true; break;
        case Key::Name:
          if (!it->is_string()) fail(go, "\"name\" must be a string");
          break;
        default: break;
      }
      continue;
    }
    int w = mTypes->nodeKeyIndex(it.key());
    if (w < 0) fail(go, str("the node has an unknown field \"", it.key(), "\""));
    // Checked before the write, since the array has a fixed size.
    if (widgetCount == std::size(widgets)) fail(go, "the node carries too many widgets");
    widgets[widgetCount++] = {w, &it.key(), &*it};
  }
  // Nested content goes first so that this node's own tag, layer, pose and other fields override
  // what the nested file set on the same object.
  if (instance) nest(go, *instance, scene);
  if (hasRig) dressRig(go, node);
  else if (node.contains("dressing")) fail(go, "\"dressing\" is given without a \"rig\"");

  // The root is left out because it must stay off until Template::build has bound and placed
  // everything.
  if (&go != mRoot && node.contains("active")) go.setActive(flag(node, "active", true, go));
  // The result is dropped; the call is there to reject a value that is not true or false.
  flag(node, "template", false, go);
  if (node.contains("tag")) go.setTag(text(node, "tag", go.tag(), go));
  if (node.contains("layer")) go.setLayer(layer(node, "layer", go.layer(), go));
  readPose(go, node);
  // UI nodes carry a rect: those that give one or a widget, and every node below one that does.
  // Only the root looks outside the instance (a panel put on a canvas); below it, a rect made
  // by this instance is what counts.
  bool underRect = false;
  if (Transform* p = go.transform().parent(); p && (&go == mRoot || mAnyRect))
    underRect = p->gameObject().getComponent<RectTransform>() != nullptr;
  if (rect || widgetCount > 0 || underRect) {
    mAnyRect = true;
    if (rect && !rect->is_object()) fail(go, "\"rect\" must be an object");
    // A UI node without a "rect" still goes through readRect, which then applies its defaults.
    static const Json kEmpty = Json::object();
    readRect(go, rect ? *rect : kEmpty);
  }
  // The index comes from the registry, so a widget that builds on another can count on the
  // registered order however the file is written.
  std::sort(widgets, widgets + widgetCount, [](const Widget& a, const Widget& b) { return a.index < b.index; });
  for (size_t i = 0; i < widgetCount; ++i) {
    const Widget& w = widgets[i];
    TemplateFields fields(*this, w.value, go, "", w.key);
    if (!mTypes->nodeKeyReader(w.index)(go, fields))
      fail(go, str("\"", *w.key, "\" (", mTypes->nodeKeyType(w.index), ") could not be made"));
    // Has to follow the reader, as it judges the fields by what the reader has asked for.
    fields.checkAllRead();
  }
  if (components) {
    if (!components->is_array()) fail(go, "\"components\" must be a list");
    for (const Json& entry : *components) readComponent(go, entry);
  }
  // Children come last, so that a child finds its parent's rect already made when it decides
  // whether it needs one.
  if (children) {
    if (!children->is_array()) fail(go, "\"children\" must be a list");
    // Rows are skipped here and stay in the document until instantiateTemplate builds them.
    for (const Json& k : *children)
      if (!isRow(k)) buildNode(k, nullptr, &go, scene);
  }
}

// Unlike widgets, which are keyed by name and sorted, these entries are created in the order of
// the list.
void Builder::readComponent(GameObject& go, const Json& entry) {
  auto type = entry.is_object() ? entry.find("type") : entry.end();
  if (!entry.is_object() || type == entry.end() || !type->is_string())
    fail(go, "each of \"components\" must be an object with a \"type\"");
  const std::string& name = type->get_ref<const std::string&>();
  const ComponentTypes::Reader* reader = mTypes->find(name);
  if (!reader) fail(go, str("component type \"", name, "\" is not registered"));
  TemplateFields fields(*this, &entry, go, "component ", &name);
  // "type" has been consumed here and not by the component's reader, so it must be marked or it
  // would count as unread.
  fields.markRead("type");
  fields.mEntry = true;
  if (!(*reader)(go, fields)) fail(go, str("component type \"", name, "\" could not be created"));
  fields.checkAllRead();
}

// Fields that are absent leave the pose as it is, which keeps the one a nested template's root may
// have set.
void Builder::readPose(GameObject& go, const Json& node) {
  if (node.contains("position")) go.transform().setLocalPosition(vec3(node, "position", go.transform().localPosition(), go));
  if (node.contains("rotation")) go.transform().setLocalRotation(number(node, "rotation", 0, go));
  if (node.contains("scale")) go.transform().setLocalScale(vec2(node, "scale", {1, 1}, go));
}

// The nested root does not become an object of its own: its fields, components and children are
// read straight into `go`.
void Builder::nest(GameObject& go, const Json& value, Scene& scene) {
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    fail(go, "\"instance\" must name a template by its resource path");
  const std::string& path = value.get_ref<const std::string&>();
  auto nested = mResources->load<Template>(path);
  if (!nested) fail(go, str("nested template \"", path, "\" cannot be loaded (", path, ".json)"));
  // mNesting holds the chain of files being read right now. If A nests B and B nests A, the chain
  // is A, B when A turns up again, and the build fails. Using one template twice side by side is
  // fine, because its entry is popped in between.
  if (mNesting.size() >= kMaxNesting ||
      std::find(mNesting.begin(), mNesting.end(), nested->source()) != mNesting.end())
    fail(go, str("nested template \"", path, "\" contains itself"));
  // The nested file's objects are its own: messages name it, and "/" in it means its root.
  const uint32_t outer = mCurrentScope;
  mCurrentScope = static_cast<uint32_t>(mScopes.size());
  // This scope stays in the list after the nested file is done, since the objects it made refer to
  // it by index when fixups run.
  mScopes.push_back({nested->source(), &go});
  mNesting.push_back(nested->source());
  mScopeOf[&go] = mCurrentScope;
  const Json& doc = *static_cast<const Json*>(nested->document());
  readNode(go, doc, scene);
  mNesting.pop_back();
  // `go` is a node of the outer file, so messages about its remaining fields should name that file
  // again.
  mScopeOf[&go] = outer;
  mCurrentScope = outer;
  // Objects the nested file made may be extended by the outer node's children.
  for (Transform* c : go.transform().children()) mMade.push_back(&c->gameObject());
}


// Reads the dressing, lets dressFigure build the joints and pictures below `go`, then records the
// new objects so that the node's children can extend them.
void Builder::dressRig(GameObject& go, const Json& node) {
  std::string path = text(node, "rig", "", go);
  if (path.empty()) fail(go, "\"rig\" must name a rig by its resource path");
  auto rig = mResources->load<Rig>(path);
  if (!rig) fail(go, str("rig \"", path, "\" cannot be loaded (", path, ".json)"));
  Dressing d;
  if (node.contains("dressing")) {
    const Json& s = node["dressing"];
    checkKeys(s, {"head", "outfit", "flesh", "upperArm", "forearm", "body", "leg", "arm", "nodes"}, go, "\"dressing\"");
    d.head = integer(s, "head", 1, go, 1, 99);
    d.outfit = integer(s, "outfit", 1, go, 1, 99);
    d.flesh = integer(s, "flesh", 1, go, 1, 99);
    // "arm" is a shorthand for both arm tints and is read first so that the specific keys can
    // override it. With "arm" red and "forearm" blue, the upper arm stays red and the forearm
    // turns blue.
    d.upperArm = d.forearm = color(s, "arm", Color::white(), go);
    d.upperArm = color(s, "upperArm", d.upperArm, go);
    d.forearm = color(s, "forearm", d.forearm, go);
    d.body = color(s, "body", d.body, go);
    d.leg = color(s, "leg", d.leg, go);
    if (s.contains("nodes")) {
      const Json& n = s["nodes"];
      if (!n.is_object()) fail(go, "\"nodes\" of \"dressing\" must be an object of part: picture path");
      for (auto it = n.begin(); it != n.end(); ++it) {
        // Checked against the rig so that a misspelt part name fails here; dressFigure would pass
        // over it without a word.
        if (!rig->part(it.key())) fail(go, str("\"dressing\" shows a picture at \"", it.key(), "\", which the rig lacks"));
        d.nodes[it.key()] = text(n, it.key().c_str(), "", go);
      }
    }
  }
  Figure f = dressFigure(*mResources, rig->file, d, go);
  (void)f;  // a missing part picture is warned about by Resources and drawn as a plain rectangle
  // Walks down the whole figure with an explicit stack and records joints at any depth, so a
  // template can hang things on a part deep inside the rig by repeating the part names down to it.
  std::vector<Transform*> stack(go.transform().children().begin(), go.transform().children().end());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    mMade.push_back(&t->gameObject());
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

void Builder::readRect(GameObject& go, const Json& r) {
  checkKeys(r, {"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size", "offsetMin", "offsetMax", "scale", "rotation"},
            go, "\"rect\"");
  RectTransform& rt = rectOf(go);
  // "anchor" serves as the default for both corners. With "anchor" [0, 1] and "anchorMax" [1, 1],
  // the minimum is (0, 1) and the maximum (1, 1), a strip along the top.
  Vec2 anchor = vec2(r, "anchor", {0.5f, 0.5f}, go);
  rt.setAnchors(vec2(r, "anchorMin", anchor, go), vec2(r, "anchorMax", anchor, go));
  rt.setPivot(vec2(r, "pivot", {0.5f, 0.5f}, go));
  // Decides the default size, so the anchors must be set first. Size adds to the span between the
  // anchors, so a stretched rect defaults to 0 and fills it, while a rect with both anchors on one
  // point gets 100 by 100.
  bool stretched = rt.anchorMin() != rt.anchorMax();
  rt.setSizeDelta(vec2(r, "size", stretched ? Vec2{0, 0} : Vec2{100, 100}, go));
  rt.setAnchoredPosition(vec2(r, "pos", {0, 0}, go));
  // Offsets come after size and position so that they adjust the values just set instead of being
  // overwritten by them.
  if (r.contains("offsetMin")) rt.setOffsetMin(vec2(r, "offsetMin", {}, go));
  if (r.contains("offsetMax")) rt.setOffsetMax(vec2(r, "offsetMax", {}, go));
  // Scale and rotation default to their current values, so a pose given directly on the node, read
  // earlier by readPose, survives a rect that does not mention them.
  go.transform().setLocalScale(vec2(r, "scale", go.transform().localScale(), go));
  go.transform().setLocalRotation(number(r, "rotation", go.transform().localRotation(), go));
}

// Runs the postponed lookups in the order they were added, once the tree is complete. A failing
// lookup throws out of here, and Template::build then removes the instance.
void Builder::finish() {
  // Fixups may add more fixups; run until done.
  for (size_t i = 0; i < mFixups.size(); ++i) {
    // Moved out before it runs: a fixup that adds another may make the vector reallocate, which
    // would pull the running function away from under itself. The loop uses an index for the same
    // reason.
    auto fn = std::move(mFixups[i]);
    fn();
  }
  mFixups.clear();
}

}  // namespace gs::tpl
