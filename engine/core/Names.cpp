/*
 * Keeps one mutex-guarded table in which a name's id is its index in texts, while ids maps the
 * text back to that index.
 */
#include "engine/core/Names.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace gs {
namespace {

struct NameTable {
  std::mutex lock;
  std::unordered_map<std::string, uint32_t> ids;
  std::deque<std::string> texts{std::string()};  // index 0: no name; a deque keeps references stable
};

NameTable& table() {
  static NameTable t;
  return t;
}

}  // namespace

NameId::NameId(const std::string& name) {
  NameTable& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.ids.find(name);
  if (it != t.ids.end()) {
    mValue = it->second;
    return;
  }
  // The size before the push is the new entry's index; with index 0 taken, the first name gets 1.
  mValue = static_cast<uint32_t>(t.texts.size());
  t.texts.push_back(name);
  t.ids.emplace(name, mValue);
}

NameId NameId::find(const std::string& name) {
  NameTable& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  NameId id;
  if (auto it = t.ids.find(name); it != t.ids.end()) id.mValue = it->second;
  return id;
}

const std::string& NameId::str() const {
  NameTable& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  // The reference outlives the lock because entries are not changed or removed.
  return t.texts[mValue < t.texts.size() ? mValue : 0];
}

}  // namespace gs
