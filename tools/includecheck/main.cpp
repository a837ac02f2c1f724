// includecheck <modules.tsv> <source tree>: prints every include a folder's target does not
// declare, and fails if there is one.
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/includecheck/IncludeCheck.h"

// Exits with 2 when the arguments or the table are unusable, 1 when the check found problems and 0
// otherwise, so a build step can tell a bad call from a bad include.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: includecheck <modules.tsv> <source tree>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "includecheck: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<includecheck::Folder> folders;
  std::string why;
  if (!includecheck::readTable(text.str(), folders, why)) {
    std::cerr << "includecheck: " << argv[1] << ": " << why << "\n";
    return 2;
  }
  const includecheck::Report report = includecheck::check(argv[2], folders);
  // Problems go to stderr and the summary to stdout, so the counts are printed even when nothing
  // is wrong.
  for (const std::string& p : report.problems) std::cerr << p << "\n";
  std::cout << "includecheck: " << folders.size() << " targets, " << report.files << " files, " << report.includes
            << " project includes, " << report.problems.size() << " problems\n";
  return report.problems.empty() ? 0 : 1;
}
