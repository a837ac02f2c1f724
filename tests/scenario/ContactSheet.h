#pragma once
// One picture of many, for review: every PNG of a folder shrunk into a grid of tiles, in file
// name order, each with its file name under it. Built from the engine's own pieces (PNG reading
// and writing, the font renderer), so it needs no window.
#include <memory>
#include <string>
#include <vector>

namespace gs {
class Font;
class Texture2D;
}  // namespace gs

namespace scenario {

struct ContactSheetLayout {
  int columns = 8;
  int tileWidth = 320, tileHeight = 180;  // a picture is shrunk to fit, keeping its shape
  int gap = 16;
  int labelHeight = 30;
  int labelSize = 16;  // pixels
};

class ContactSheet {
 public:
  ContactSheet(std::shared_ptr<gs::Font> font, ContactSheetLayout layout = {});

  // The PNG files of the folder by name, leaving out `skip` (the sheet itself).
  static std::vector<std::string> picturesIn(const std::string& dir, const std::string& skip = {});
  // The sheet of these files (paths); a file that cannot be read keeps an empty tile.
  std::shared_ptr<gs::Texture2D> build(const std::vector<std::string>& files) const;
  // Where tile `index` starts, pixels from the sheet's top-left (its picture area's corner).
  void tileOrigin(int index, int& x, int& y) const;
  int sheetWidth() const;
  int sheetHeight(int count) const;

 private:
  std::shared_ptr<gs::Font> mFont;
  ContactSheetLayout mLayout;
};

}  // namespace scenario
