#pragma once
// gutshot-inspect: looks inside the game's scrambled files (saves and baked sheets) for bug
// reports and for us. Each subcommand is one function taking its arguments.
#include <string>
#include <vector>

namespace inspect {

// decode FILE [SHEETNAME]: prints the plain JSON, indented. Without a sheet name the file is
// tried as a save, then as a sheet named after the file ("db/Gun" -> "Gun").
int decode(const std::vector<std::string>& args, std::string& out, std::string& err);
// encode FILE [SHEETNAME] [-o OUT]: scrambles plain JSON back (as a save without a sheet name).
int encode(const std::vector<std::string>& args, std::string& out, std::string& err);

// balance [ASSET_DIR]: the balance tables and targets of the baked sheets (default: this build's
// asset folder). Exit status 1 when a target is missed.
int balanceReport(const std::vector<std::string>& args, std::string& out, std::string& err);

// Unscrambles with `key` and parses; false when the result is not JSON.
bool tryDecode(const std::string& bytes, const std::string& key, std::string& pretty);

int run(const std::vector<std::string>& args, std::string& out, std::string& err);
std::string usage();

}  // namespace inspect
