/*
 * Keeps one JSON object in memory and moves it to and from disk. The static methods share the
 * StorageState from state(): the first Set, Get or Flush reaches document(), which has readFile
 * load the save, and later calls work on that copy. Set changes memory, and Flush encodes the
 * whole object and replaces the file. Call setDataDir before the first access, and make calls from
 * one thread at a time, since nothing here locks.
 */
#include "game/data/GameLocalStorage.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Str.h"
#include "engine/host/HostBridge.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRead.h"
#include "game/data/CryptoUtil.h"
#include "game/data/JsonLists.h"
#include "game/data/TextValue.h"

namespace {
const char* kTag = "GameLocalStorage";

struct StorageState {
  std::string dataDir;
  std::unique_ptr<nlohmann::json> json;  // null until read or first stored to
  // Set when there is no folder, or an unreadable save could not be moved aside: writing
  // would then destroy the only copy of the player's state.
  bool memoryOnly = false;
  bool warnedMemoryOnly = false;
};

StorageState& state() {
  static StorageState s;
  return s;
}
}  // namespace

// Does not reload: with a document already in memory, a later successful Flush writes that
// document under the new folder.
void GameLocalStorage::setDataDir(std::string dir) { state().dataDir = std::move(dir); }

std::string GameLocalStorage::getDataPath() {
  StorageState& s = state();
  if (s.dataDir.empty()) s.dataDir = gs::HostBridge::current().filesDir();
  if (s.dataDir.empty()) return {};
  return gs::files::join(s.dataDir, _dir);
}

std::string GameLocalStorage::filePath() {
  std::string dir = getDataPath();
  return dir.empty() ? std::string() : gs::files::join(dir, _storagePath);
}

bool GameLocalStorage::loaded() { return state().json != nullptr; }

void GameLocalStorage::reset() { state() = StorageState(); }

std::string GameLocalStorage::prettySerialize(const nlohmann::json& json) {
  // With replace, invalid UTF-8 in a stored text becomes the replacement character; the default
  // handler would throw and stop the save.
  return json.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string GameLocalStorage::encodeFile(const nlohmann::json& json) {
  std::string bytes = prettySerialize(json);
  // Encrypt3 works on bytes in place. It and the Encrypt2 call in decodeFile have to stay a
  // matching pair, or existing saves stop loading.
  CryptoUtil::Encrypt3(bytes, "");
  return bytes;
}

bool GameLocalStorage::decodeFile(const std::string& bytes, nlohmann::json& out, std::string& error) {
  std::string text = CryptoUtil::Encrypt2(bytes, "");
  gs::jsonread::ParseFailure failure;
  if (!gs::jsonread::parse(text, out, failure)) {
    error = gs::str("not a scrambled JSON document (", failure.message, " at ", gs::jsonread::pathText(failure.path),
                    ")");
    out = nlohmann::json();
    return false;
  }
  // The stores index the document by key, which nlohmann allows on an object but answers with an
  // exception on an array or a number.
  if (!out.is_object()) {
    error = gs::str("the document is a JSON ", out.type_name(), ", not an object");
    return false;
  }
  return true;
}

namespace {
// A write cut short by a crash leaves its temporary file; nothing will ever finish it.
void removeStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file = fs::u8path(path);
  // The prefix is "storage.dat.tmp", so files kept aside as "storage.dat.bad-<time>" survive the
  // sweep.
  const std::string prefix = file.filename().string() + ".tmp";
  std::error_code ec;
  // The error_code forms report a missing folder through ec, and the loop body is then never
  // entered.
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
}
}  // namespace

void GameLocalStorage::readFile() {
  StorageState& s = state();
  // Created before the early returns, so document() has an object to hand out on each path and
  // does not read the file twice.
  s.json = std::make_unique<nlohmann::json>(nlohmann::json::object());
  std::string path = filePath();
  if (path.empty()) {
    s.memoryOnly = true;
    gs::Log::warning(gs::str(kTag, ": there is no files folder; the save lives in memory only"));
    return;
  }
  removeStaleTemporaries(path);
  if (!gs::files::exists(path)) return;
  std::string reason;
  nlohmann::json doc;
  auto bytes = gs::files::readAll(path);
  if (!bytes) reason = "the file cannot be read";
  else if (decodeFile(*bytes, doc, reason)) {
    *s.json = std::move(doc);
    return;
  }
  // Moving the file frees its name, so the next Flush starts a new save without overwriting the
  // old bytes.
  std::string aside = gs::files::keepAside(path);
  if (aside.empty()) {
    s.memoryOnly = true;
    gs::Log::error(gs::str(kTag, ": ", path, " is unreadable (", reason,
                           ") and could not be moved aside; it is left untouched and this session's "
                           "progress is not saved"));
  } else {
    gs::Log::error(gs::str(kTag, ": ", path, " is unreadable (", reason, "); kept aside as ", aside,
                           "; starting from defaults"));
  }
}

nlohmann::json& GameLocalStorage::document() {
  // Loaded before the first store as well as the first read, so a store can never replace a
  // save that was not read yet.
  if (!state().json) readFile();
  return *state().json;
}

bool GameLocalStorage::Flush() {
  StorageState& s = state();
  // Has to come before the memoryOnly test: the first call runs readFile, which may set that flag.
  nlohmann::json& doc = document();
  if (s.memoryOnly) {
    if (!s.warnedMemoryOnly) gs::Log::warning(gs::str(kTag, ".Flush: the save is kept in memory only"));
    s.warnedMemoryOnly = true;
    return false;
  }
  std::string dir = getDataPath();
  if (!gs::files::createDirectories(dir)) {
    gs::Log::error(gs::str(kTag, ".Flush: cannot create ", dir));
    return false;
  }
  std::string error;
  if (!gs::files::writeAtomic(filePath(), encodeFile(doc), &error)) {
    gs::Log::error(gs::str(kTag, ".Flush: ", error));
    return false;
  }
  return true;
}

void GameLocalStorage::Set(const std::string& key, int value, bool bFlush) {
  document()[key] = value;
  if (bFlush) Flush();
}

void GameLocalStorage::Set(const std::string& key, float value, bool bFlush) {
  // Widened through its shortest text, so 0.1f is written as 0.1, not 0.10000000149011612.
  double widened = value;
  TextValue::parseDouble(TextValue::floatText(value), widened);
  document()[key] = widened;
  if (bFlush) Flush();
}

void GameLocalStorage::Set(const std::string& key, bool value, bool bFlush) {
  document()[key] = value;
  if (bFlush) Flush();
}

void GameLocalStorage::Set(const std::string& key, const std::string& value, bool bFlush) {
  document()[key] = value;
  if (bFlush) Flush();
}

// Without this overload a string literal would pick the bool one, since pointer to bool is a
// built-in conversion and is preferred over building a std::string. A null pointer keeps the old
// value, yet bFlush still writes.
void GameLocalStorage::Set(const std::string& key, const char* value, bool bFlush) {
  if (value) document()[key] = std::string(value);
  if (bFlush) Flush();
}

void GameLocalStorage::Set(const std::string& key, const nlohmann::json& node, bool bFlush) {
  // A null node is ignored, so this cannot clear a key.
  if (!node.is_null()) document()[key] = node;
  if (bFlush) Flush();
}

nlohmann::json* GameLocalStorage::Get(const std::string& key) {
  nlohmann::json& doc = document();
  // Looked up with find because operator[] would insert a null entry for a missing key, and the
  // next Flush would write it.
  auto it = doc.find(key);
  return it == doc.end() ? nullptr : &*it;
}

// The text form of a stored value: an integer's digits, a number's shortest decimal text
// (100 for 100.0), a text's characters, a flag's True or False.
std::optional<std::string> GameLocalStorage::textForm(const std::string& key) {
  const nlohmann::json* node = Get(key);
  if (!node) return std::nullopt;
  std::string text;
  if (JsonLists::scalarText(*node, text)) return text;
  if (node->is_boolean()) return std::string(node->get<bool>() ? "True" : "False");
  // A stored null reads as empty text, unlike an absent key, which gives no text.
  if (node->is_null()) return std::string();
  return node->dump();
}

template <>
GameLocalStorage::Result<int> GameLocalStorage::Get<int>(const std::string& key) {
  auto text = textForm(key);
  int v = 0;
  // Absent and unparsable both give 0; a caller that must tell them apart can test the untyped Get
  // for null.
  return text && TextValue::parseInt(*text, v) ? v : 0;
}

template <>
GameLocalStorage::Result<float> GameLocalStorage::Get<float>(const std::string& key) {
  auto text = textForm(key);
  float v = 0;
  return text && TextValue::parseFloat(*text, v) ? v : 0.0f;
}

template <>
GameLocalStorage::Result<bool> GameLocalStorage::Get<bool>(const std::string& key) {
  auto text = textForm(key);
  bool v = false;
  // A flag arrives here as "True" or "False", so a text node with the same word reads the same as
  // a real flag.
  return text && TextValue::parseBool(*text, v) ? v : false;
}

template <>
GameLocalStorage::Result<std::string> GameLocalStorage::Get<std::string>(const std::string& key) {
  return textForm(key);
}
