// gutshot-inspect: see Inspect.h.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/inspect/Inspect.h"

int main(int argc, char** argv) {
  std::string out, err;
  int rc = inspect::run(std::vector<std::string>(argv + 1, argv + argc), out, err);
  // Written by length, because encode can put zero bytes in `out` and a C string would stop there.
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fputs(err.c_str(), stderr);
  return rc;
}
