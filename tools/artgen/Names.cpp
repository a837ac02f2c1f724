/*
 * Converts between numbered picture paths and a short brace notation. compactNames folds paths
 * that differ only in their last number into one pattern, and expandNames turns a pattern back
 * into strings by recursing past one brace group at a time. Numbers are sorted within a pattern,
 * so a round trip can change the order of the paths.
 */
#include "Names.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace artgen {

std::vector<std::string> compactNames(const std::vector<std::string>& paths) {
  struct Group {
    std::string prefix, suffix;
    std::vector<long> numbers;
  };
  std::vector<Group> groups;
  std::vector<std::string> order;  // literal paths keep their place as groups of one
  for (const auto& p : paths) {
    const size_t slash = p.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Finds the last run of digits after the final slash: gun_12_b splits into gun_, 12 and _b,
    // while digits in a folder name are left alone.
    size_t end = p.size();
    while (end > start && !std::isdigit(static_cast<unsigned char>(p[end - 1]))) --end;
    size_t begin = end;
    while (begin > start && std::isdigit(static_cast<unsigned char>(p[begin - 1]))) --begin;
    // A padded number such as 007 stays literal, because to_string would write it back as 7.
    if (begin == end || (end - begin > 1 && p[begin] == '0')) {
      groups.push_back({p, "", {}});
      continue;
    }
    const std::string prefix = p.substr(0, begin), suffix = p.substr(end);
    auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return !g.numbers.empty() && g.prefix == prefix && g.suffix == suffix; });
    const long n = std::stol(p.substr(begin, end - begin));
    if (it == groups.end()) groups.push_back({prefix, suffix, {n}});
    else it->numbers.push_back(n);
  }
  std::vector<std::string> out;
  for (auto& g : groups) {
    if (g.numbers.empty()) {
      out.push_back(g.prefix);
      continue;
    }
    std::sort(g.numbers.begin(), g.numbers.end());
    if (g.numbers.size() == 1) {
      out.push_back(g.prefix + std::to_string(g.numbers[0]) + g.suffix);
      continue;
    }
    std::string items;
    for (size_t i = 0; i < g.numbers.size();) {
      // Numbers 1,2,3,5,7,8 become 1..3,5,7,8, as a run of two takes a comma. A repeated number
      // breaks the run and is kept.
      size_t j = i;
      while (j + 1 < g.numbers.size() && g.numbers[j + 1] == g.numbers[j] + 1) ++j;
      if (!items.empty()) items += ",";
      items += std::to_string(g.numbers[i]);
      if (j > i) {
        items += j > i + 1 ? ".." : ",";
        items += std::to_string(g.numbers[j]);
      }
      i = j + 1;
    }
    out.push_back(g.prefix + "{" + items + "}" + g.suffix);
  }
  return out;
}

std::vector<std::string> expandNames(const std::string& pattern) {
  const size_t open = pattern.find('{');
  if (open == std::string::npos) return {pattern};
  const size_t close = pattern.find('}', open);
  if (close == std::string::npos) throw std::runtime_error("unclosed brace in " + pattern);
  const std::string head = pattern.substr(0, open), body = pattern.substr(open + 1, close - open - 1);
  std::vector<std::string> items;
  size_t pos = 0;
  // The <= gives an empty body or a trailing comma its empty item, so a{1,} yields a1 and a.
  while (pos <= body.size()) {
    size_t comma = body.find(',', pos);
    if (comma == std::string::npos) comma = body.size();
    const std::string item = body.substr(pos, comma - pos);
    const size_t dots = item.find("..");
    if (dots != std::string::npos) {
      const long a = std::stol(item.substr(0, dots)), b = std::stol(item.substr(dots + 2));
      if (b < a) throw std::runtime_error("empty range in " + pattern);
      for (long n = a; n <= b; ++n) items.push_back(std::to_string(n));
    } else {
      items.push_back(item);
    }
    pos = comma + 1;
  }
  // The leftmost group changes slowest: a{1,2}b{3..4} gives a1b3, a1b4, a2b3, a2b4.
  const std::vector<std::string> tails = expandNames(pattern.substr(close + 1));
  std::vector<std::string> out;
  for (const auto& item : items)
    for (const auto& tail : tails) out.push_back(head + item + tail);
  return out;
}

}  // namespace artgen
