/*
 * Reads the fields of one JSON object for a component or other template part, remembers which keys
 * were asked for, and reports the ones nobody asked for. The typed getters mark the key, then hand
 * parsing to the Builder under a Context that puts this object's label into error messages. Nested
 * objects become child TemplateFields owned by their parent, so the final check walks the same
 * tree. References to other objects are queued on the Builder and resolved in its finish(). Errors
 * leave by exception through Builder::fail.
 */
#include "engine/template/TemplateFields.h"

#include <cstring>
#include <iterator>

#include "engine/core/Str.h"
#include "engine/template/TemplateBuilder.h"

namespace gs {
namespace {
using tpl::Json;
// The pointer is untyped, so it must really point to a Json; nothing checks the cast.
const Json& json(const void* p) { return *static_cast<const Json*>(p); }
}  // namespace

// Keeps pointers to the JSON node, object, name and parent rather than copies, so they must
// outlive this reader. A negative index means the node is not an element of a list.
TemplateFields::TemplateFields(tpl::Builder& builder, const void* j, GameObject& object, const char* kind,
                               const std::string* name, const TemplateFields* parent, const char* key, int index)
    : mBuilder(&builder), mJson(j), mObject(&object), mKind(kind), mName(name), mParent(parent), mKey(key), mIndex(index) {
}

// Stores the pointer, not the text, so keys must stay alive until checkAllRead(); string literals
// do. The fixed array fills first and later keys spill into the vector.
void TemplateFields::markRead(const char* key) {
  if (mReadCount < std::size(mRead)) mRead[mReadCount++] = key;
  else mReadMore.push_back(key);
}

bool TemplateFields::wasRead(const std::string& key) const {
  // Most keys are told apart by their first letter, without a full compare.
  for (size_t i = 0; i < mReadCount; ++i)
    if (key[0] == mRead[i][0] && key == mRead[i]) return true;
  for (const char* k : mReadMore)
    if (key == k) return true;
  return false;
}

// Builds the path by recursion from the outermost reader. A kind of "component " with the name
// "Foo" and element 2 of its list "items" gives: component Foo: "items"[2].
std::string TemplateFields::label() const {
  if (mParent) {
    std::string l = mParent->label() + ": \"" + mKey + "\"";
    return mIndex >= 0 ? l + "[" + std::to_string(mIndex) + "]" : l;
  }
  if (!*mKind && mName) return "\"" + *mName + "\"";
  return std::string(mKind) + (mName ? *mName : std::string());
}

Resources& TemplateFields::resources() const { return mBuilder->resources(); }

// Does not mark the key as read, so a field that is only probed here is still reported as unknown
// by checkAllRead().
bool TemplateFields::has(const char* key) const { return json(mJson).is_object() && json(mJson).contains(std::string_view(key)); }

// Marks the key even when it is absent. Null means absent; a JSON null yields a valid pointer. The
// result points into the document and is not owned by the caller.
const void* TemplateFields::find(const char* key) {
  markRead(key);
  const Json& o = json(mJson);
  if (!o.is_object()) fail("must be an object");
  auto it = o.find(std::string_view(key));
  return it == o.end() ? nullptr : &*it;
}

void TemplateFields::fail(const std::string& what) const {
  // Builder::fail throws, and unwinding destroys the Context, which restores the previous one.
  tpl::Builder::Context in(*mBuilder, *this);
  mBuilder->fail(*mObject, what);
}

// Call only after the reader has asked for everything it knows, since any key not yet marked
// counts as an error. When mAllRead is set, the nested groups are skipped too.
void TemplateFields::checkAllRead() const {
  if (mAllRead) return;
  const Json& o = json(mJson);
  if (!o.is_object()) fail("must be an object");
  for (auto it = o.begin(); it != o.end(); ++it) {
    if (!wasRead(it.key())) fail(str("unknown field \"", it.key(), "\""));
  }
  for (const auto& g : mGroups) g->checkAllRead();
}


float TemplateFields::number(const char* key, float fallback) {
  markRead(key);
  if (!json(mJson).is_object()) fail("must be an object");
  // Stays in scope while the return expression runs, so errors raised inside the Builder carry
  // this label. The other typed getters follow the same pattern.
  tpl::Builder::Context in(*mBuilder, *this);
  return mBuilder->number(json(mJson), key, fallback, *mObject);
}

int TemplateFields::integer(const char* key, int fallback, int min, int max) {
  markRead(key);
  if (!json(mJson).is_object()) fail("must be an object");
  tpl::Builder::Context in(*mBuilder, *this);
  return mBuilder->integer(json(mJson), key, fallback, *mObject, min, max);
}

bool TemplateFields::flag(const char* key, bool fallback) {
  markRead(key);
  if (!json(mJson).is_object()) fail("must be an object");
  tpl::Builder::Context in(*mBuilder, *this);
  return mBuilder->flag(json(mJson), key, fallback, *mObject);
}

std::string TemplateFields::text(const char* key, const std::string& fallback) {
  markRead(key);
  if (!json(mJson).is_object()) fail("must be an object");
  tpl::Builder::Context in(*mBuilder, *this);
  return mBuilder->text(json(mJson), key, fallback, *mObject);
}

Vec2 TemplateFields::vec2(const char* key, Vec2 fallback) {
  markRead(key);
  if (!json(mJson).is_object()) fail("must be an object");
  tpl::Builder::Context in(*mBuilder, *this);
  return mBuilder->vec2(json(mJson), key, fallback, *mObject);
}

Vec3 TemplateFields::vec3(const char* key, Vec3 fallback) {
  markRead(key);
  if (!json(mJson).is_object()) fail("must be an object");
  tpl::Builder::Context in(*mBuilder, *this);
  return mBuilder->vec3(json(mJson), key, fallback, *mObject);
}

Color TemplateFields::color(const char* key, Color fallback) {
  markRead(key);
  if (!json(mJson).is_object()) fail("must be an object");
  tpl::Builder::Context in(*mBuilder, *this);
  return mBuilder->color(json(mJson), key, fallback, *mObject);
}

int TemplateFields::choice(const char* key, std::initializer_list<const char*> names, int fallback) {
  markRead(key);
  if (!json(mJson).is_object()) fail("must be an object");
  tpl::Builder::Context in(*mBuilder, *this);
  return mBuilder->choice(json(mJson), key, names, fallback, *mObject);
}

int TemplateFields::layer(const char* key, int fallback) {
  markRead(key);
  if (!json(mJson).is_object()) fail("must be an object");
  tpl::Builder::Context in(*mBuilder, *this);
  return mBuilder->layer(json(mJson), key, fallback, *mObject);
}

std::shared_ptr<Sprite> TemplateFields::sprite(const char* key) {
  markRead(key);
  if (!json(mJson).is_object()) fail("must be an object");
  tpl::Builder::Context in(*mBuilder, *this);
  return mBuilder->sprite(json(mJson), key, *mObject);
}

// An absent key and an empty list both give an empty vector; use has() to tell them apart.
std::vector<float> TemplateFields::numbers(const char* key) {
  const Json* v = static_cast<const Json*>(find(key));
  std::vector<float> out;
  if (!v) return out;
  if (!v->is_array()) fail(str("\"", key, "\" must be a list of numbers"));
  for (const Json& x : *v) {
    tpl::Builder::Context in(*mBuilder, *this);
    out.push_back(mBuilder->floatOf(x, key, *mObject));
  }
  return out;
}

std::vector<std::string> TemplateFields::texts(const char* key) {
  const Json* v = static_cast<const Json*>(find(key));
  std::vector<std::string> out;
  if (!v) return out;
  if (!v->is_array()) fail(str("\"", key, "\" must be a list of strings"));
  for (const Json& x : *v) {
    if (!x.is_string()) fail(str("\"", key, "\" must be a list of strings"));
    out.push_back(x.get<std::string>());
  }
  return out;
}

std::vector<Vec3> TemplateFields::points(const char* key) {
  const Json* v = static_cast<const Json*>(find(key));
  std::vector<Vec3> out;
  if (!v) return out;
  if (!v->is_array()) fail(str("\"", key, "\" must be a list of [x, y] or [x, y, z]"));
  for (const Json& p : *v) {
    // Builder::vec3 looks its value up by key, so each element is wrapped in a one-field object
    // under the same key.
    Json one = Json::object();
    one[key] = p;
    tpl::Builder::Context in(*mBuilder, *this);
  out.push_back(mBuilder->vec3(one, key, Vec3(), *mObject));
  }
  return out;
}

// Sets one bit per listed layer: layers 0 and 3 give 1 | 8 = 9, and duplicates change nothing. The
// fallback applies only when the key is absent; an empty list gives 0. The shift needs layer
// numbers from 0 to 31.
uint32_t TemplateFields::layerMask(const char* key, uint32_t fallback) {
  const Json* v = static_cast<const Json*>(find(key));
  if (!v) return fallback;
  if (!v->is_array()) fail(str("\"", key, "\" must be a list of layer names or numbers"));
  uint32_t mask = 0;
  for (const Json& l : *v) {
    Json one = Json::object();
    one[key] = l;
    tpl::Builder::Context in(*mBuilder, *this);
  mask |= 1u << mBuilder->layer(one, key, 0, *mObject);
  }
  return mask;
}

TemplateFields& TemplateFields::group(const char* key) {
  // Static because the group keeps only a pointer to its JSON. With an absent key, reads from the
  // group find nothing and return their fallbacks.
  static const Json kEmpty = Json::object();
  const Json* v = static_cast<const Json*>(find(key));
  std::unique_ptr<TemplateFields> g(new TemplateFields(*mBuilder, v ? v : &kEmpty, *mObject, "", nullptr, this, key));
  // Each call makes a separate group with its own read marks, so read a nested object through one
  // returned reference; splitting its keys over two calls makes each group report the other's.
  // Groups are held by pointer, so references survive growth of the list.
  mGroups.push_back(std::move(g));
  return *mGroups.back();
}

std::vector<TemplateFields*> TemplateFields::groups(const char* key) {
  const Json* v = static_cast<const Json*>(find(key));
  std::vector<TemplateFields*> out;
  if (!v) return out;
  if (!v->is_array()) fail(str("\"", key, "\" must be a list of objects"));
  for (size_t i = 0; i < v->size(); ++i) {
    // The index ends up in the label, so an error names the failing element.
    std::unique_ptr<TemplateFields> g(
        new TemplateFields(*mBuilder, &(*v)[i], *mObject, "", nullptr, this, key, static_cast<int>(i)));
    mGroups.push_back(std::move(g));
    out.push_back(mGroups.back().get());
  }
  return out;
}

// The target may not exist yet, so the lookup waits for finish(). An absent key queues nothing and
// `set` is never called; `set` returns false to reject the object found.
void TemplateFields::ref(const char* key, std::function<bool(GameObject*)> set) {
  std::string path = text(key);
  if (!has(key)) return;
  tpl::Builder* b = mBuilder;
  GameObject* from = mObject;
  std::string what = label() + ": \"" + key + "\"";
  // Captures copies and the object pointer instead of `this`, so the fixup does not depend on this
  // reader still existing. The label is built beforehand for the same reason.
  b->later([b, from, path, what, set = std::move(set)] {
    GameObject* go = b->resolve(*from, path, what.c_str());
    if (!set(go)) b->fail(*from, str(what, " \"", path, "\" is not what the field needs (no such component)"));
  });
}

void TemplateFields::refs(const char* key, std::function<bool(const std::vector<GameObject*>&)> set) {
  std::vector<std::string> paths = texts(key);
  if (!has(key)) return;
  tpl::Builder* b = mBuilder;
  GameObject* from = mObject;
  std::string what = label() + ": \"" + key + "\"";
  // `set` runs once with all objects in file order, after every path has resolved. An empty list
  // still calls it, with an empty vector.
  b->later([b, from, paths = std::move(paths), what, set = std::move(set)] {
    std::vector<GameObject*> found;
    found.reserve(paths.size());
    for (const std::string& p : paths) found.push_back(b->resolve(*from, p, what.c_str()));
    if (!set(found)) b->fail(*from, str(what, " does not name what the field needs"));
  });
}

}  // namespace gs
