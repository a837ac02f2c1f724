#pragma once
// Picture lists written compactly with brace ranges, as docs/art.md lists them:
// "texture/guns/gun_{1..60}", "texture/effects/case/case_{1,10,14}".
#include <string>
#include <vector>

namespace artgen {

std::vector<std::string> compactNames(const std::vector<std::string>& paths);
// Expands every brace group ("{a..b}" ranges and "{x,y}" lists, which may mix) of a pattern.
std::vector<std::string> expandNames(const std::string& pattern);

}  // namespace artgen
