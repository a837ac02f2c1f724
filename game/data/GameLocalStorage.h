#pragma once
// The player's whole persistent state: one JSON document in memory, written as one scrambled
// file "<files folder>/data/storage.dat". It knows nothing of what the keys mean.
//
// Writes are atomic (temporary file, flush, rename): a crash leaves the old or the new save.
// A save that cannot be read is moved aside ("storage.dat.bad-<time>"), the error names both
// files, and the game goes on from an empty document (the game data model fills defaults).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>

class GameLocalStorage {
 public:
  static constexpr const char* _dir = "data";
  static constexpr const char* _storagePath = "storage.dat";

  // Typed reads give these for absent keys: 0, 0.0, false, and no text.
  template <class T>
  using Result = std::conditional_t<std::is_same_v<T, std::string>, std::optional<std::string>, T>;

  // Stores a value; with bFlush the file is written at once.
  static void Set(const std::string& key, int value, bool bFlush = false);
  static void Set(const std::string& key, float value, bool bFlush = false);
  static void Set(const std::string& key, bool value, bool bFlush = false);
  static void Set(const std::string& key, const std::string& value, bool bFlush = false);
  static void Set(const std::string& key, const char* value, bool bFlush = false);
  static void Set(const std::string& key, const nlohmann::json& node, bool bFlush = false);

  // The stored node of `key`, or null. The node is the document's own: changing it changes
  // what the next Flush writes.
  static nlohmann::json* Get(const std::string& key);
  // The value converted through its text form (see the .cpp).
  template <class T>
  static Result<T> Get(const std::string& key);
  template <class T>
  static T getDefaultValue() {
    return T{};
  }

  // Writes the whole document; false (logged) when the file could not be written.
  static bool Flush();
  // Pretty-printed JSON text, 4-space indent.
  static std::string prettySerialize(const nlohmann::json& json);
  // The document's file text: pretty JSON scrambled with the key text alone.
  static std::string encodeFile(const nlohmann::json& json);
  // Reads a file text back; false with the reason when it is not a scrambled JSON object.
  static bool decodeFile(const std::string& bytes, nlohmann::json& out, std::string& error);

  // The root folder (the host's files folder unless set); "" until first needed.
  static void setDataDir(std::string dir);
  static std::string getDataPath();  // root + "/data"
  static std::string filePath();     // root + "/data/storage.dat"
  // Whether the document has been loaded or created.
  static bool loaded();
  // Forgets the document and the folder (tests).
  static void reset();

 private:
  static nlohmann::json& document();
  static void readFile();
  static std::optional<std::string> textForm(const std::string& key);
};

template <>
GameLocalStorage::Result<int> GameLocalStorage::Get<int>(const std::string& key);
template <>
GameLocalStorage::Result<float> GameLocalStorage::Get<float>(const std::string& key);
template <>
GameLocalStorage::Result<bool> GameLocalStorage::Get<bool>(const std::string& key);
template <>
GameLocalStorage::Result<std::string> GameLocalStorage::Get<std::string>(const std::string& key);
