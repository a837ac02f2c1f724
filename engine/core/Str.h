#pragma once
// Text building without std::format (not available on every target we keep in reach).
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gs {

template <class... Args>
std::string str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

std::vector<std::string> split(std::string_view text, char sep);
std::string trim(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);

}  // namespace gs
