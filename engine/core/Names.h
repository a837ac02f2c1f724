#pragma once
// Interned names. A name's id is the same wherever it is asked for, for the life of the process,
// so the paths that run every frame (message delivery, animator parameters, key-frame events)
// compare small integers instead of strings. Callers that hold a name as text resolve it once
// and keep the id. The table only grows; it is one of the engine's named static services, and
// safe to use from any thread.
#include <cstdint>
#include <string>

namespace gs {

class NameId {
 public:
  // No name: matches nothing.
  constexpr NameId() = default;
  // Interns `name`; after the first call for a name this is a lookup.
  explicit NameId(const std::string& name);
  explicit NameId(const char* name) : NameId(std::string(name)) {}
  // The id of a name that was interned before, or no name; never grows the table, so asking
  // for names nobody registered (a message nobody handles) costs nothing lasting.
  static NameId find(const std::string& name);

  bool valid() const { return mValue != 0; }
  uint32_t value() const { return mValue; }
  // The text; empty for no name.
  const std::string& str() const;

  constexpr bool operator==(const NameId& o) const { return mValue == o.mValue; }
  constexpr bool operator!=(const NameId& o) const { return mValue != o.mValue; }

 private:
  uint32_t mValue = 0;
};

}  // namespace gs
