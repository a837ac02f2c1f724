/*
 * Runs the tool's subcommands on files and hands back text and an exit status instead of printing.
 * run() picks the subcommand by the first argument and passes on the rest; `out` receives the
 * result and `err` the messages. The status is 0 for success, 1 for a failure and 2 for wrong
 * usage. decode() and encode() are opposites: both treat a file as a save unless a sheet name,
 * which is also the key, says otherwise.
 */
#include "tools/inspect/Inspect.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "game/data/CryptoUtil.h"
#include "game/data/GameLocalStorage.h"

namespace inspect {
namespace {
bool readFile(const std::string& path, std::string& out) {
  auto bytes = gs::files::readAll(path);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}
}  // namespace

std::string usage() {
  return "usage: gutshot-inspect decode FILE [SHEETNAME]\n"
         "       gutshot-inspect encode FILE [SHEETNAME] [-o OUT]\n"
         "       gutshot-inspect balance [ASSET_DIR]\n"
         "decode prints a save file (storage.dat) or a baked sheet (db/<Sheet>) as indented JSON;\n"
         "encode scrambles plain JSON back into a save file, or into a sheet when SHEETNAME is given.\n"
         "balance prints each gun's time to kill each zombie, what the levels pay against the shop's prices,\n"
         "and the targets of docs/balance.md (exit status 1 when one is missed); ASSET_DIR defaults to the\n"
         "build's asset folder.\n";
}

// Parsing is the only test of the key, and it throws before `pretty` is assigned, so a failed try
// leaves it untouched and the caller can go on with another key.
bool tryDecode(const std::string& bytes, const std::string& key, std::string& pretty) {
  std::string text = CryptoUtil::Encrypt2(bytes, key);
  try {
    // Member order as written (a sheet's "keys" before its "datas").
    pretty = nlohmann::ordered_json::parse(text).dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

int decode(const std::vector<std::string>& args, std::string& out, std::string& err) {
  if (args.empty() || args.size() > 2) return err = usage(), 2;
  const std::string& file = args[0];
  std::string bytes;
  if (!readFile(file, bytes)) return err = "gutshot-inspect: " + file + ": cannot be read\n", 1;
  if (args.size() == 2) {
    if (tryDecode(bytes, args[1], out)) return 0;
    err = "gutshot-inspect: " + file + " is not a sheet named " + args[1] + "\n";
    return 1;
  }
  if (tryDecode(bytes, "", out)) return 0;
  // Folder and extension are dropped, so "db/Gun.bak" is tried as "Gun".
  std::string sheet = std::filesystem::path(file).stem().string();
  if (tryDecode(bytes, sheet, out)) return 0;
  err = "gutshot-inspect: " + file + " is neither a save file nor a sheet named " + sheet +
        " (give the sheet's name after the file)\n";
  return 1;
}

int encode(const std::vector<std::string>& args, std::string& out, std::string& err) {
  std::vector<std::string> plain;
  std::string outFile;
  for (size_t i = 0; i < args.size(); ++i) {
    // A trailing -o without a value falls through to the plain arguments; when -o is repeated the
    // last one wins.
    if (args[i] == "-o" && i + 1 < args.size()) outFile = args[++i];
    else plain.push_back(args[i]);
  }
  if (plain.empty() || plain.size() > 2) return err = usage(), 2;
  std::string text;
  if (!readFile(plain[0], text)) return err = "gutshot-inspect: " + plain[0] + ": cannot be read\n", 1;
  // Ordered, so a sheet keeps its members in the order written.
  nlohmann::ordered_json doc;
  try {
    doc = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    err = "gutshot-inspect: " + plain[0] + " is not JSON (" + e.what() + ")\n";
    return 1;
  }
  std::string bytes;
  if (plain.size() == 2) {
    bytes = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Scrambles `bytes` in place, under the same name decode needs to read it back.
    CryptoUtil::Encrypt3(bytes, plain[1]);
  } else {
    // Converting to the plain json type sorts the members by name, so a save does not keep the
    // order of the input.
    bytes = GameLocalStorage::encodeFile(nlohmann::json(doc));
  }
  if (outFile.empty()) {
    out = std::move(bytes);
    return 0;
  }
  // Binary mode, since newline translation would corrupt scrambled bytes on Windows.
  std::ofstream o(outFile, std::ios::binary | std::ios::trunc);
  o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state too, so this one check covers both steps.
  if (!o) return err = "gutshot-inspect: " + outFile + ": cannot be written\n", 1;
  return 0;
}

int run(const std::vector<std::string>& args, std::string& out, std::string& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    // Usage goes to `err` even when asked for; only the status tells a request (0) from a missing
    // command (2).
    err = usage();
    return args.empty() ? 2 : 0;
  }
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "decode") return decode(rest, out, err);
  if (args[0] == "encode") return encode(rest, out, err);
  if (args[0] == "balance") return balanceReport(rest, out, err);
  err = "gutshot-inspect: unknown command '" + args[0] + "'\n" + usage();
  return 2;
}

}  // namespace inspect
