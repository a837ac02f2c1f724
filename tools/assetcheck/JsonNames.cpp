// Names in the JSON files of the asset folder: templates, panels, animation clips, rigs.
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Str.h"
#include "engine/io/Files.h"
#include "tools/assetcheck/AssetCheck.h"

namespace assetcheck {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kPictureRoot = "texture/";
constexpr const char* kSoundRoot = "Audio/";

// A JSON pointer token (RFC 6901): "~" and "/" escaped.
std::string pointerToken(const std::string& key) {
  std::string t;
  for (char c : key) {
    if (c == '~') t += "~0";
    else if (c == '/') t += "~1";
    else t += c;
  }
  return t;
}

// Folders and text prefixes that code completes ("mToiletPath" + a number) are not names.
bool namesAPrefix(const std::string& key) {
  return gs::endsWith(key, "Path") || gs::endsWith(key, "path") || gs::endsWith(key, "Folder") ||
         gs::endsWith(key, "folder") || gs::endsWith(key, "Dir");
}

// Keys whose text is a picture whatever its folder: "sprite", "listSprite", "mSprite", and the
// "image" of a drop-down option (a widget's "image" is an object, never text).
bool namesAPicture(const std::string& key) {
  return key == "sprite" || gs::endsWith(key, "Sprite") || key == "image";
}

struct Walker {
  const std::string& origin;
  Names& out;

  // `key` is the member name that holds the value, directly or through arrays.
  void walk(const json& v, const std::string& pointer, const std::string& key) {
    if (v.is_object()) {
      for (auto it = v.begin(); it != v.end(); ++it) walk(it.value(), pointer + "/" + pointerToken(it.key()), it.key());
    } else if (v.is_array()) {
      for (size_t i = 0; i < v.size(); ++i) walk(v[i], gs::str(pointer, "/", i), key);
    } else if (v.is_string()) {
      text(v.get<std::string>(), pointer, key);
    }
  }

  void text(const std::string& s, const std::string& pointer, const std::string& key) {
    if (s.empty() || gs::endsWith(s, "/") || namesAPrefix(key)) return;
    const std::string place = pointer.empty() ? "/" : pointer;
    if (gs::startsWith(s, kSoundRoot)) out.named.push_back({origin, place, Kind::Sound, s});
    else if (gs::startsWith(s, kPictureRoot) || namesAPicture(key)) out.named.push_back({origin, place, Kind::Picture, s});
  }
};

// A picture's own sidecar ("x.json" beside "x.png") holds its pivot, not names.
bool isSidecar(const fs::path& file) {
  fs::path png = file;
  png.replace_extension(".png");
  std::error_code ec;
  return fs::exists(png, ec);
}

}  // namespace

void collectJsonText(const std::string& text, const std::string& origin, Names& out) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    out.faults.push_back({origin, "/", "not valid JSON, so its names cannot be checked"});
    return;
  }
  Walker{origin, out}.walk(doc, "", "");
}

void collectJsonNames(const std::string& assetDir, Names& out) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(fs::path(assetDir), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json" && !isSidecar(it->path())) files.push_back(it->path());
  }
  // Directory order is the file system's: sort so reports read the same everywhere.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    const std::string origin = f.lexically_relative(fs::path(assetDir)).generic_string();
    auto text = gs::files::readAll(f.string());
    if (!text) {
      out.faults.push_back({origin, "/", "cannot be read"});
      continue;
    }
    collectJsonText(*text, origin, out);
  }
}

}  // namespace assetcheck
