/*
 * Holds one parsed template document and stamps out object trees from it. fromJson checks the top
 * level and works out the root's name and active flag; faults deeper in the tree come to light
 * when an instance is built. The instantiate overloads and instantiateTemplate all end in build,
 * which runs a tpl::Builder, places and activates the result, and turns exceptions into a logged
 * message and null. The document is not changed by building, so a template can be instantiated
 * again and again.
 */
#include "engine/template/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Str.h"
#include "engine/io/Resources.h"
#include "engine/template/TemplateBuilder.h"

namespace gs {

// Defined here so that the header needs no JSON type; document() passes the root out as a void
// pointer for the same reason.
struct Template::Data {
  tpl::Json root;
};

// Must stay in this file: unique_ptr needs the complete Data type to delete it.
Template::~Template() = default;

// Points into this template, so it is valid for as long as the template lives. Builder::nest casts
// it back to tpl::Json.
const void* Template::document() const { return &mData->root; }

std::shared_ptr<Template> Template::fromJson(const std::string& text, const std::string& source, std::string* error) {
  tpl::Json doc = tpl::Json::parse(text, nullptr, false);
  std::string why;
  if (doc.is_discarded()) why = str(source, ": not valid JSON");
  else if (!doc.is_object()) why = str(source, ": the top level must be an object (the template's root)");
  else if (doc.contains("name") && !doc["name"].is_string()) why = str(source, ": \"name\" must be a string");
  else if (doc.contains("active") && !doc["active"].is_boolean()) why = str(source, ": \"active\" must be true or false");
  if (!why.empty()) {
    Log::error("Template: " + why);
    if (error) *error = why;
    return nullptr;
  }
  // The constructor is private, which rules out make_shared.
  std::shared_ptr<Template> t(new Template());
  t->mSource = source;
  std::string last = source;
  // "prefabs/ui/panel/Home.json" becomes "Home.json" here and "Home" on the next line.
  if (auto slash = last.find_last_of('/'); slash != std::string::npos) last = last.substr(slash + 1);
  if (endsWith(last, ".json")) last.resize(last.size() - 5);
  t->mRootName = doc.contains("name") ? doc["name"].get<std::string>() : last;
  t->mRootActive = !doc.contains("active") || doc["active"].get<bool>();
  t->mData = std::make_unique<Data>();
  // Moved last, since the name and active flag above are still read from `doc`.
  t->mData->root = std::move(doc);
  return t;
}

std::shared_ptr<Template> Template::loadResource(Resources& resources, const std::string& path) {
  auto text = resources.readText(path, ".json");
  if (!text) return nullptr;
  return fromJson(*text, path + ".json");
}

GameObject* Template::instantiate(Transform& parent, std::string* error) const {
  return build(*parent.gameObject().scene(), &parent, nullptr, false, {}, error);
}

GameObject* Template::instantiate(Scene& scene, std::string* error) const {
  return build(scene, nullptr, nullptr, false, {}, error);
}

GameObject* Template::instantiate(Scene& scene, Vec2 position, float rotation, std::string* error) const {
  return build(scene, nullptr, nullptr, false, {true, position, rotation, true}, error);
}

GameObject* Template::instantiate(Transform& parent, Vec2 position, float rotation, std::string* error) const {
  return build(*parent.gameObject().scene(), &parent, nullptr, false, {true, position, rotation, true}, error);
}

GameObject* Template::instantiate(Scene& scene, Transform* parent, const InstancePlacement& placement,
                                  std::string* error) const {
  return build(scene, parent, nullptr, false, placement, error);
}

GameObject* Template::instantiateTemplate(const std::string& path, Transform& parent, std::string* error) const {
  const tpl::Json* node = &mData->root;
  // Descends one level of "children" per segment: "Viewport/Content/row" takes three steps. On
  // failure the message also gives the segment where the walk stopped.
  for (const std::string& seg : split(path, '/')) {
    const tpl::Json* next = nullptr;
    auto kids = node->find("children");
    if (kids != node->end() && kids->is_array())
      for (const auto& c : *kids)
        if (c.is_object() && c.contains("name") && c["name"].is_string() && c["name"].get<std::string>() == seg) next = &c;
    if (!next) {
      std::string why = str(mSource, ": no node \"", path, "\" (at \"", seg, "\")");
      Log::error("Template: " + why);
      if (error) *error = why;
      return nullptr;
    }
    node = next;
  }
  // `part` is true here, so the object is named by its own node, not by the file, and handlers may
  // be found above it.
  return build(*parent.gameObject().scene(), &parent, node, true, {}, error);
}

GameObject* Template::instantiate(Engine& engine, const std::string& path, Transform& parent, std::string* error) {
  auto t = engine.system<Resources>().load<Template>(path);
  if (!t) {
    if (error) *error = str(path, ".json: the template could not be loaded");
    return nullptr;
  }
  return t->instantiate(parent, error);
}

GameObject* Template::instantiate(Engine& engine, const std::string& path, Scene& scene, Vec2 position, float rotation,
                                  std::string* error) {
  auto t = engine.system<Resources>().load<Template>(path);
  if (!t) {
    if (error) *error = str(path, ".json: the template could not be loaded");
    return nullptr;
  }
  return t->instantiate(scene, position, rotation, error);
}

GameObject* Template::build(Scene& scene, Transform* parent, const void* nodeIn, bool part,
                            const InstancePlacement& placement, std::string* error) const {
  tpl::Builder b(scene.engine(), mSource, part);
  std::string why;
  try {
    const auto* node = nodeIn ? static_cast<const tpl::Json*>(nodeIn) : &mData->root;
    // A null name makes the builder take it from the node. For a whole template the name was
    // already settled in fromJson.
    GameObject* go = b.buildRoot(*node, part ? nullptr : &mRootName, parent ? &parent->gameObject() : nullptr, scene);
    // References are resolved before the root is switched on, so no component wakes with an
    // unbound handler.
    b.finish();
    // The root is still inactive here, so components wake at the final world pose and not at the
    // file's local one.
    if (placement.placed) {
      go->transform().setPosition(placement.position);
      go->transform().setRotation(placement.rotation);
    }
    // With `activate` false the root stays off whatever the file says. A part's flag is read here,
    // inside the try, because a wrong type throws.
    if (placement.activate && (part ? b.flag(*node, "active", true, *go) : mRootActive)) go->setActive(true);
    return go;
  } catch (const tpl::TemplateError& e) {
    why = e.message;
  } catch (const tpl::Json::exception& e) {
    why = str(mSource, ": ", e.what());
  } catch (const std::exception& e) {
    why = str(mSource, ": ", e.what());
  }
  // The root is null when the failure came before any object was made. Otherwise the tree built so
  // far hangs below it and goes with it.
  if (GameObject* half = b.root()) destroyImmediate(half);
  Log::error("Template: " + why);
  if (error) *error = why;
  return nullptr;
}

}  // namespace gs
