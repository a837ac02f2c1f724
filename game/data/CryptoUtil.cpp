#include "game/data/CryptoUtil.h"

// The build may replace the key (GUTSHOT_SCRAMBLE_KEY); every baked sheet and every save
// written with one key is unreadable with another.
#ifdef GUTSHOT_SCRAMBLE_KEY
static constexpr char kScrambleKey[] = GUTSHOT_SCRAMBLE_KEY;
#else
static constexpr char kScrambleKey[] = "Gutshot-ScrambleKey-2f9c41d7a6e0";
#endif
static_assert(sizeof(kScrambleKey) - 1 == 32, "the scramble key text has 32 characters");

const std::string& CryptoUtil::_key2() {
  static const std::string key(kScrambleKey);
  return key;
}

void CryptoUtil::Encrypt3(unsigned char* bytes, size_t count, const std::string& key) {
  const std::string k = key + _key2();
  const size_t n = k.size();
  for (size_t i = 0; i < count; ++i) bytes[i] ^= static_cast<unsigned char>(k[i % n]);
}

void CryptoUtil::Encrypt3(std::string& bytes, const std::string& key) {
  Encrypt3(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), key);
}

std::string CryptoUtil::Encrypt2(std::string bytes, const std::string& key) {
  Encrypt3(bytes, key);
  return bytes;
}
