// assetcheck ASSETDIR SOURCEDIR: fails when a picture or sound that the sheets, the asset
// folder's JSON files or the code list name is not in ASSETDIR (see AssetCheck.h).
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "tools/assetcheck/AssetCheck.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: assetcheck ASSETDIR SOURCEDIR\n", stderr);
    return 2;
  }
  // The report says everything; the loader's own lines would only repeat it.
  gs::Log::setEnabled(false);
  const std::string assetDir = argv[1];
  assetcheck::Result result = assetcheck::check(assetDir, argv[2]);
  const std::string report = assetcheck::formatReport(result, assetDir);
  std::fputs(report.c_str(), result.ok() ? stdout : stderr);
  return result.ok() ? 0 : 1;
}
