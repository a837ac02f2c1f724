/*
 * Turns a JSON description of a user interface into a tree of game objects. fromJson parses and
 * keeps the document, and the instantiate methods hand it, or a node inside it, to build. A
 * Builder then creates objects and widgets from parent to child while queuing fixups for
 * references between them; finish runs the fixups once the whole tree exists, and only then may
 * the root be switched on. Errors inside the Builder are thrown, and build turns them into a log
 * line, an error text and a null result after destroying the partial tree. UIComponentTypes
 * supplies the factories for component types named in the document.
 */
#include "engine/ui/Panel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PanelReader.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace gs {

struct Panel::Data {
  panel::Json root;
};

// Defined here because destroying the owned Data needs its complete type, which is known only in
// this source.
Panel::~Panel() = default;

std::shared_ptr<Panel> Panel::fromJson(const std::string& text, const std::string& source, std::string* error) {
  // With exceptions turned off, a syntax error comes back as a discarded value, tested first
  // below. The name's type is checked as well, because reading it with a string default further
  // down would throw on another type.
  panel::Json doc = panel::Json::parse(text, nullptr, false);
  std::string why;
  if (doc.is_discarded()) why = str(source, ": not valid JSON");
  else if (!doc.is_object()) why = str(source, ": the top level must be an object (the panel's root)");
  else if (doc.contains("name") && !doc["name"].is_string()) why = str(source, ": \"name\" must be a string");
  if (!why.empty()) {
    Log::error("Panel: " + why);
    if (error) *error = why;
    return nullptr;
  }
  std::shared_ptr<Panel> p(new Panel());
  p->mSource = source;
  // The root is named after the file unless the document names it: "ui/menus/Main.json" gives
  // "Main". The name has to be read before the document is moved into mData.
  std::string last = source;
  if (auto slash = last.find_last_of('/'); slash != std::string::npos) last = last.substr(slash + 1);
  if (endsWith(last, ".json")) last.resize(last.size() - 5);
  p->mRootName = doc.value("name", last);
  p->mData = std::make_unique<Data>();
  p->mData->root = std::move(doc);
  return p;
}

std::shared_ptr<Panel> Panel::loadResource(Resources& resources, const std::string& path) {
  auto text = resources.readText(path, ".json");
  if (!text) return nullptr;
  return fromJson(*text, path + ".json");
}

GameObject* Panel::instantiate(Transform& parent, std::string* error) const {
  GameObject& p = parent.gameObject();
  return build(*p.scene(), &parent, nullptr, false, error);
}

GameObject* Panel::instantiate(Scene& scene, std::string* error) const {
  return build(scene, nullptr, nullptr, false, error);
}

// Follows child names down from the document's root, whose own name is not part of the path. Where
// siblings share a name, the last one is taken. The node found is built as a part: it keeps its
// own name, and its bindings may find handlers above its root.
GameObject* Panel::instantiateTemplate(const std::string& path, Transform& parent, std::string* error) const {
  const panel::Json* node = &mData->root;
  for (const std::string& seg : split(path, '/')) {
    const panel::Json* next = nullptr;
    if (node->contains("children") && (*node)["children"].is_array())
      for (const auto& c : (*node)["children"])
        if (c.is_object() && c.value("name", std::string()) == seg) next = &c;
    if (!next) {
      std::string why = str(mSource, ": no node \"", path, "\" (at \"", seg, "\")");
      Log::error("Panel: " + why);
      if (error) *error = why;
      return nullptr;
    }
    node = next;
  }
  return build(*parent.gameObject().scene(), &parent, node, true, error);
}

GameObject* Panel::instantiate(Engine& engine, const std::string& path, Transform& parent, std::string* error) {
  auto panel = engine.system<Resources>().load<Panel>(path);
  if (!panel) {
    if (error) *error = str(path, ".json: the panel could not be loaded");
    return nullptr;
  }
  return panel->instantiate(parent, error);
}

// The node pointer refers to JSON inside mData; null stands for the whole document. On success the
// finished tree is returned, otherwise null with the reason logged and copied to the error string
// if one was given.
GameObject* Panel::build(Scene& scene, Transform* parent, const void* nodeIn, bool part, std::string* error) const {
  panel::Builder b(scene.engine(), mSource, part);
  std::string why;
  try {
    const auto* node = nodeIn ? static_cast<const panel::Json*>(nodeIn) : &mData->root;
    // Works on a copy, since the name and template edits must not reach the document shared by
    // later instances. Dropping the template mark makes a template build like an ordinary node.
    panel::Json root = *node;
    if (!part) root["name"] = mRootName;
    root.erase("template");
    GameObject* go = b.buildNode(root, parent ? &parent->gameObject() : nullptr, scene);
    // Bindings must have their targets before activation, because components may wake and use them
    // at once. The root's "active" value is applied here, as buildNode leaves it aside for the
    // root.
    b.finish();
    if (node->value("active", true)) go->setActive(true);
    return go;
  } catch (const panel::PanelError& e) {
    why = e.message;
  } catch (const panel::Json::exception& e) {
    why = str(mSource, ": ", e.what());
  }
  // The builder has no root if the failure came before its first object was created; otherwise
  // destroying the root takes the partial tree with it.
  if (GameObject* half = b.root()) destroyImmediate(half);
  Log::error("Panel: " + why);
  if (error) *error = why;
  return nullptr;
}

// --- component types ---

UIComponentTypes::UIComponentTypes(Engine& engine) { (void)engine; }

// Registering a type again replaces its factory in place, so a name never appears twice and the
// lookups can stop at the first match.
void UIComponentTypes::add(const std::string& type, Factory factory) {
  for (auto& t : mTypes) {
    if (t.first == type) {
      t.second = std::move(factory);
      return;
    }
  }
  mTypes.emplace_back(type, std::move(factory));
}

bool UIComponentTypes::has(const std::string& type) const {
  for (const auto& t : mTypes)
    if (t.first == type) return true;
  return false;
}

// Null means either an unknown type or a factory that returned null. readWidgets asks has first so
// that it can report the two differently.
Component* UIComponentTypes::create(const std::string& type, GameObject& object, const std::string& fieldsJson) const {
  for (const auto& t : mTypes)
    if (t.first == type) return t.second(object, fieldsJson);
  return nullptr;
}

// --- the builder ---

namespace panel {

// A fixed argument from the document takes precedence over the widget's current value. If the
// target yields no component, the call does nothing.
void BoundCall::call(const Value& widgetValue) const {
  if (Component* c = target.get()) c->receiveMessage(handler, fixedArg ? arg : widgetValue);
}

void callAll(const Calls& calls, const Value& widgetValue) {
  // Copies: a handler may destroy the widget that holds the list.
  Calls copy = calls;
  for (const auto& c : copy) c->call(widgetValue);
}

Builder::Builder(Engine& engine, std::string source, bool searchAbove)
    : mEngine(engine), mSource(std::move(source)), mSearchAbove(searchAbove) {}

// Gives a path for error messages, such as "Menu/Row/Play" for an object two levels below the root
// Menu. It stops at the panel's root, so the names of objects the panel hangs under are left out.
std::string Builder::where(const GameObject& at) const {
  std::string path = at.name();
  const GameObject* go = &at;
  while (go != mRoot) {
    Transform* p = go->transform().parent();
    if (!p) break;
    go = &p->gameObject();
    path = go->name() + "/" + path;
  }
  return path;
}

// Always throws, so code after a call to it is not reached; color and choice rely on that by
// ending without a return value.
void Builder::fail(const GameObject& at, const std::string& what) const {
  throw PanelError{str(mSource, ": widget \"", where(at), "\": ", what)};
}

// Rejecting unknown fields turns a misspelt key into an error instead of a silently used default.
void Builder::checkKeys(const Json& obj, std::initializer_list<const char*> allowed, const GameObject& at,
                        const char* what) const {
  if (!obj.is_object()) fail(at, str(what, " must be an object"));
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) fail(at, str(what, " has an unknown field \"", it.key(), "\""));
  }
}

// The key must be present: at throws a JSON exception otherwise, which lacks the widget's path.
const Json& Builder::object(const Json& parent, const char* key, const GameObject& at) const {
  const Json& v = parent.at(key);
  if (!v.is_object()) fail(at, str("\"", key, "\" must be an object"));
  return v;
}

// The fallback applies only when the key is absent. An explicit null counts as present and fails
// the type check; the readers below follow the same rule.
float Builder::number(const Json& obj, const char* key, float fallback, const GameObject& at) const {
  if (!obj.contains(key)) return fallback;
  const Json& v = obj[key];
  if (!v.is_number()) fail(at, str("\"", key, "\" must be a number"));
  return v.get<float>();
}

// A value written as 3.0 is parsed as floating point and is rejected, even though it is whole.
int Builder::integer(const Json& obj, const char* key, int fallback, const GameObject& at) const {
  if (!obj.contains(key)) return fallback;
  const Json& v = obj[key];
  if (!v.is_number_integer()) fail(at, str("\"", key, "\" must be a whole number"));
  return v.get<int>();
}

bool Builder::flag(const Json& obj, const char* key, bool fallback, const GameObject& at) const {
  if (!obj.contains(key)) return fallback;
  const Json& v = obj[key];
  if (!v.is_boolean()) fail(at, str("\"", key, "\" must be true or false"));
  return v.get<bool>();
}

std::string Builder::text(const Json& obj, const char* key, const std::string& fallback, const GameObject& at) const {
  if (!obj.contains(key)) return fallback;
  const Json& v = obj[key];
  if (!v.is_string()) fail(at, str("\"", key, "\" must be a string"));
  return v.get<std::string>();
}

// A single number fills both components, so a scale of 2 means (2, 2).
Vec2 Builder::vec2(const Json& obj, const char* key, Vec2 fallback, const GameObject& at) const {
  if (!obj.contains(key)) return fallback;
  const Json& v = obj[key];
  if (v.is_number()) return {v.get<float>(), v.get<float>()};
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    fail(at, str("\"", key, "\" must be [x, y]"));
  return {v[0].get<float>(), v[1].get<float>()};
}

Color Builder::color(const Json& obj, const char* key, Color fallback, const GameObject& at) const {
  if (!obj.contains(key)) return fallback;
  const Json& v = obj[key];
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    auto hex = [&](size_t i) -> int {
      char c = s[i];
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
      // Alpha starts at 255 and is overwritten only by the nine-character form. For "#ff8000" the
      // loop reads the pairs at 1, 3 and 5, giving 255, 128, 0 and alpha 255. A bad digit yields
      // -1 and clears ok, so the broken bytes are never used.
      int bytes[4] = {255, 255, 255, 255};
      bool ok = true;
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = hex(i + 1), lo = hex(i + 2);
        ok = ok && hi >= 0 && lo >= 0;
        bytes[i / 2] = hi * 16 + lo;
      }
      if (ok) return Color::fromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                                      static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    bool ok = true;
    for (const auto& x : v) ok = ok && x.is_number();
    if (ok) return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
  }
  // Reached by each malformed form: a bad digit, a wrong length, a non-number in the list or
  // another JSON type.
  fail(at, str("\"", key, "\" must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1"));
}

// Returns the position of the matching name, so the order of the names carries the meaning: with
// "a", "b", "c" the text "b" gives 1. The match is exact, including case, and a failure lists the
// accepted names.
int Builder::choice(const Json& obj, const char* key, std::initializer_list<const char*> names, int fallback,
                    const GameObject& at) const {
  if (!obj.contains(key)) return fallback;
  std::string s = text(obj, key, "", at);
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
  return mEngine.system<Resources>().load<Sprite>(path);
}

// Unlike a missing sprite, a named font that cannot be loaded stops the build. No name at all
// gives null.
std::shared_ptr<Font> Builder::font(const Json& obj, const char* key, const GameObject& at) const {
  std::string path = text(obj, key, "", at);
  if (path.empty()) return nullptr;
  auto f = mEngine.system<Resources>().load<Font>(path);
  if (!f) fail(at, str("font \"", path, "\" does not exist"));
  return f;
}

// Walks a slash-separated path from the given object, or from the panel's root if it begins with a
// slash. From "Menu/Row", the path "../Title" leads to "Menu/Title"; an empty path is the starting
// object itself. Objects must already exist, which is why bindings call this from fixups.
GameObject* Builder::resolve(const GameObject& from, const std::string& path, const char* what) const {
  const GameObject* at = &from;
  std::string rest = path;
  if (!rest.empty() && rest[0] == '/') {
    at = mRoot;
    rest = rest.substr(1);
  }
  for (const std::string& seg : split(rest, '/')) {
    if (seg.empty() || seg == ".") continue;
    if (seg == "..") {
      // The root counts as having no parent here, so a path cannot climb into the objects the
      // panel was placed under.
      Transform* p = at == mRoot ? nullptr : at->transform().parent();
      if (!p) fail(from, str(what, " \"", path, "\" leads above the panel's root"));
      at = &p->gameObject();
      continue;
    }
    Transform* c = at->transform().find(seg);
    if (!c) fail(from, str(what, " \"", path, "\": no object \"", seg, "\" under \"", where(*at), "\""));
    at = &c->gameObject();
  }
  return const_cast<GameObject*>(at);
}

// Accepts one binding or a list, where a plain string is short for an object with just "call". The
// returned calls still lack their targets: the widget and the queued fixup share the same
// BoundCall, so what finish fills in later is seen by the widget.
Calls Builder::bindings(const Json& obj, const char* key, const GameObject& at, const char* what) {
  Calls out;
  if (!obj.contains(key)) return out;
  const Json& v = obj[key];
  std::vector<const Json*> specs;
  if (v.is_array()) for (const auto& x : v) specs.push_back(&x);
  else specs.push_back(&v);
  for (const Json* spec : specs) {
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
        call->fixedArg = true;
        // The integer test must precede the general number test, which also accepts integers;
        // otherwise 3 would be delivered as a float.
        if (a.is_string()) call->arg = a.get<std::string>();
        else if (a.is_boolean()) call->arg = a.get<bool>();
        else if (a.is_number_integer()) call->arg = a.get<int>();
        else if (a.is_number()) call->arg = a.get<float>();
        else fail(at, str(what, ": \"arg\" must be a string, a number or true/false"));
      }
    }
    if (call->handler.empty()) fail(at, str(what, " binding names no handler (\"call\")"));
    GameObject* widget = const_cast<GameObject*>(&at);
    std::string label = what;
    // Deferred because the target may be a sibling or child not built yet, or a component added
    // later to the same object. The fixup captures this builder and the widget's pointer, so both
    // must still exist when finish runs.
    later([this, call, widget, targetPath, argObject, label] {
      // Running after the parse, an object argument replaces an "arg" given in the same binding.
      if (!argObject.empty()) {
        call->arg = Value(resolve(*widget, argObject, "argObject"));
        call->fixedArg = true;
      }
      // The named target, else the nearest object from the widget up to the panel's root
      // with a component that offers the handler.
      GameObject* start = targetPath.empty() ? widget : resolve(*widget, targetPath, "target");
      for (GameObject* go = start; go;) {
        for (const auto& c : go->components()) {
          if (c->handlesMessage(call->handler)) {
            call->target = c.get();
            return;
          }
        }
        // A named target is searched alone, without climbing. Otherwise the search ends at the
        // panel's root, except for parts, which go on into the surrounding tree, where the handler
        // of a template's row often sits.
        if (!targetPath.empty() || (go == mRoot && !mSearchAbove)) break;
        Transform* p = go->transform().parent();
        go = p ? &p->gameObject() : nullptr;
      }
      fail(*widget, str(label, " calls \"", call->handler, "\", which no component of the panel handles"));
    });
    out.push_back(call);
  }
  return out;
}

GameObject* Builder::buildNode(const Json& node, GameObject* parent, Scene& scene) {
  // The name is read leniently at first, because an error message needs an object to point at; its
  // type is checked once the object exists.
  std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "GameObject";
  GameObject* go = parent ? parent->createChild(name) : scene.createObject(name);
  if (!mRoot) {
    mRoot = go;
    // Built switched off, so that every component wakes with the whole tree in place.
    go->setActive(false);
  }
  if (!node.is_object()) fail(*go, "a node must be an object");
  checkKeys(node,
            {"name", "active", "rect", "image", "text", "button", "toggle", "toggleGroup", "slider", "scrollbar",
             "scrollRect", "dropdown", "layout", "fitter", "layoutElement", "canvasGroup", "mask", "canvas", "events",
             "components", "children", "tag", "layer", "template"},
            *go, "the node");
  if (node.contains("name") && !node["name"].is_string()) fail(*go, "\"name\" must be a string");
  // An inactive root here would look the same as the temporary switch-off, so its flag is left to
  // build.
  if (go != mRoot && !flag(node, "active", true, *go)) go->setActive(false);
  // Called for its type check alone; the value is dropped.
  flag(node, "template", false, *go);
  go->setTag(text(node, "tag", go->tag(), *go));
  go->setLayer(integer(node, "layer", go->layer(), *go));
  // A node without "rect" is still read, from an empty object, so that it gets the default
  // anchors, pivot and size. Rectangle and widgets come before the children, so widgets cannot
  // look up children until the fixups run.
  readRect(*go, node.contains("rect") ? object(node, "rect", *go) : Json::object());
  readWidgets(*go, node);
  if (node.contains("children")) {
    const Json& kids = node["children"];
    if (!kids.is_array()) fail(*go, "\"children\" must be a list");
    // Templates are left out of the tree along with their descendants; instantiateTemplate builds
    // them on demand from the document.
    for (const auto& k : kids)
      if (!(k.is_object() && k.value("template", false))) buildNode(k, go, scene);
  }
  return go;
}

void Builder::readRect(GameObject& go, const Json& r) {
  checkKeys(r, {"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size", "offsetMin", "offsetMax", "scale", "rotation"},
            go, "\"rect\"");
  RectTransform& rt = rectOf(go);
  // "anchor" sets both anchors and either can be overridden. With differing anchors the size is an
  // addition to the stretched area, so it defaults to 0: anchors (0, 0) and (1, 1) alone fill the
  // parent. Otherwise it defaults to 100 by 100.
  Vec2 anchor = vec2(r, "anchor", {0.5f, 0.5f}, go);
  rt.setAnchors(vec2(r, "anchorMin", anchor, go), vec2(r, "anchorMax", anchor, go));
  rt.setPivot(vec2(r, "pivot", {0.5f, 0.5f}, go));
  bool stretched = rt.anchorMin() != rt.anchorMax();
  rt.setSizeDelta(vec2(r, "size", stretched ? Vec2{0, 0} : Vec2{100, 100}, go));
  rt.setAnchoredPosition(vec2(r, "pos", {0, 0}, go));
  // Offsets are applied after size and position so that they have the last word on the edges they
  // name.
  if (r.contains("offsetMin")) rt.setOffsetMin(vec2(r, "offsetMin", {}, go));
  if (r.contains("offsetMax")) rt.setOffsetMax(vec2(r, "offsetMax", {}, go));
  go.transform().setLocalScale(vec2(r, "scale", {1, 1}, go));
  go.transform().setLocalRotation(number(r, "rotation", 0, go));
}

void Builder::readWidgets(GameObject& go, const Json& node) {
  // Order matters only where widgets find each other on the same object: graphics first.
  if (node.contains("canvas")) readCanvas(*this, go, node["canvas"]);
  if (node.contains("image")) readImage(*this, go, node["image"]);
  if (node.contains("text")) readText(*this, go, node["text"]);
  if (node.contains("mask")) {
    const Json& m = node["mask"];
    if (!m.is_boolean()) fail(go, "\"mask\" must be true or false");
    if (m.get<bool>()) go.addComponent<RectMask2D>();
  }
  if (node.contains("canvasGroup")) readCanvasGroup(*this, go, node["canvasGroup"]);
  if (node.contains("toggleGroup")) readToggleGroup(*this, go, node["toggleGroup"]);
  if (node.contains("button")) readButton(*this, go, node["button"]);
  if (node.contains("toggle")) readToggle(*this, go, node["toggle"]);
  if (node.contains("slider")) readSlider(*this, go, node["slider"]);
  if (node.contains("scrollbar")) readScrollbar(*this, go, node["scrollbar"]);
  if (node.contains("scrollRect")) readScrollRect(*this, go, node["scrollRect"]);
  if (node.contains("dropdown")) readDropdown(*this, go, node["dropdown"]);
  if (node.contains("layout")) readLayout(*this, go, node["layout"]);
  if (node.contains("fitter")) readFitter(*this, go, node["fitter"]);
  if (node.contains("layoutElement")) readLayoutElement(*this, go, node["layoutElement"]);
  if (node.contains("events")) readEvents(*this, go, node["events"]);
  if (node.contains("components")) {
    const Json& list = node["components"];
    if (!list.is_array()) fail(go, "\"components\" must be a list");
    auto& types = mEngine.system<UIComponentTypes>();
    for (const auto& entry : list) {
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        fail(go, "each of \"components\" must be an object with a \"type\"");
      std::string type = entry["type"].get<std::string>();
      if (!types.has(type)) fail(go, str("component type \"", type, "\" is not registered"));
      // The factory receives the whole entry as JSON text, "type" included, and has to parse its
      // own fields.
      if (!types.create(type, go, entry.dump())) fail(go, str("component type \"", type, "\" could not be created"));
    }
  }
}

void Builder::finish() {
  // Fixups may add more fixups (none do today); run until done.
  for (size_t i = 0; i < mFixups.size(); ++i) {
    // The function is copied and the loop goes by index because a fixup that adds another may make
    // the vector move its storage, which would destroy the function while it runs. If one throws,
    // the rest are not run and build discards the tree.
    auto fn = mFixups[i];
    fn();
  }
  mFixups.clear();
}

}  // namespace panel
}  // namespace gs
