#pragma once
// The asset check: every picture and sound that the sheets, the JSON files of the asset folder
// and the code list name must exist in the asset folder. What counts as a name is described in
// tools/assetcheck/README.md; in short:
//   - sheets: the columns that hold picture or sound names, joined to the folder the game loads
//     them from (a body part through the figure folder of its appearance row and slot);
//   - JSON files (templates, panels, clips; not the pictures' own sidecars): every string that
//     starts with "texture/" or "Audio/", and the text of keys "sprite", "...Sprite" and "image";
//   - the code list (assets/required-assets.txt): one resource path per line.
// Pictures are "<path>.png", sounds "<path>.wav".
#include <string>
#include <vector>

namespace assetcheck {

enum class Kind { Picture, Sound };

// One picture or sound named somewhere.
struct Named {
  std::string origin;  // what named it: "sheet Gun", "prefabs/ui/panel/Home.json", "assets/required-assets.txt"
  std::string place;   // where in it: "id 7, column \"GunIcon\"", "/children/0/image/sprite", "line 12"
  Kind kind = Kind::Picture;
  std::string path;    // resource path without extension
};

// A name that could not even be turned into a resource path (an unknown position id, a sheet
// that does not load, a broken JSON file).
struct Fault {
  std::string origin;
  std::string place;
  std::string message;
};

struct Names {
  std::vector<Named> named;
  std::vector<Fault> faults;
};

// The file a name stands for, relative to the asset folder.
std::string fileOf(const Named& n);

// The sheets baked into <assetDir>/db, read through the game's own loader.
void collectSheetNames(const std::string& assetDir, Names& out);
// Every JSON file under the asset folder except the pictures' sidecars.
void collectJsonNames(const std::string& assetDir, Names& out);
// The names in one JSON text (the rule above); `origin` labels them.
void collectJsonText(const std::string& text, const std::string& origin, Names& out);
// The code list: one resource path per line, "#" starts a comment.
void collectCodeList(const std::string& listFile, const std::string& origin, Names& out);

struct Result {
  Names names;
  std::vector<Named> missing;
  bool ok() const { return missing.empty() && names.faults.empty(); }
};

// Collects from all three places (the code list is <sourceDir>/assets/required-assets.txt) and
// looks every name up in the asset folder.
Result check(const std::string& assetDir, const std::string& sourceDir);
// Whether a named file is there (or made in memory by the engine, such as the UI skin).
bool exists(const std::string& assetDir, const Named& n);

// The report a person reads: missing names grouped by what named them, then the faults.
std::string formatReport(const Result& result, const std::string& assetDir);

}  // namespace assetcheck
