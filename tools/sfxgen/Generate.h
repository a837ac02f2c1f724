#pragma once
// Makes every clip of the catalog and writes it under OUTDIR/Audio/.
#include <string>
#include <vector>

namespace gs::sfx {

struct Written {
  std::string name;
  int channels = 0;
  double seconds = 0;
  size_t bytes = 0;
  bool loop = false;
};

struct GenerateResult {
  std::vector<Written> written;  // in catalog order
  std::vector<std::string> errors;
};

GenerateResult generateAll(const std::string& outDir, unsigned threads);

}  // namespace gs::sfx
