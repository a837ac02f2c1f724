#pragma once
// The byte scrambler of the sheets and the save file: XOR with a repeating key made of a name
// (the sheet's; empty for the save) followed by the 32-character scramble key text. Applying
// it twice restores the bytes. Stands alone so that the sheet baker can share it.
#include <cstddef>
#include <string>

class CryptoUtil {
 public:
  // The 32-character key text; part of the file formats.
  static const std::string& _key2();

  // Scrambles or unscrambles in place.
  static void Encrypt3(std::string& bytes, const std::string& key);
  static void Encrypt3(unsigned char* bytes, size_t count, const std::string& key);
  // Encrypt3, then the result as text.
  static std::string Encrypt2(std::string bytes, const std::string& key);
};
