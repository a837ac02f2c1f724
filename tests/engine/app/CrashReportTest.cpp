// Crash reports: a fatal signal leaves crash-<time>.txt with the backtrace and the last log
// lines in the data folder, and the next start mentions it once.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>

#include "engine/app/CrashReport.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks that a crash leaves a readable report behind and that the next start points it out. The
// crash itself happens in a child process, which logs two lines, installs the handler and raises a
// signal; the parent then lists the folder and reads what the child wrote. The other tests need no
// crash: they check how a time becomes a file name, how reports already in the folder are
// announced, and how many recent log lines are kept and at what length.
std::vector<std::string> reportsIn(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // rfind with position 0 is a "starts with" test. The 2 is the first digit of the year, so a
    // report named from time 0 (crash-1970...) would not be listed.
    if (name.rfind("crash-2", 0) == 0) out.push_back(e.path().string());
  }
  return out;
}

TEST(CrashReport, NamesCarryTheUtcTime) {
  EXPECT_EQ(gs::crashreport::reportName(0), "crash-19700101-000000.txt");
  EXPECT_EQ(gs::crashreport::reportName(951868799), "crash-20000229-235959.txt") << "a leap day";
  // 1798125686 is 20811 whole days and 55286 seconds, and 55286 s is 15:21:26, the time part of
  // the name.
  EXPECT_EQ(gs::crashreport::reportName(1798125686), "crash-20261224-152126.txt");
}

// Runs only in the child of a death test. It never turns the log back on because the process does
// not survive raise.
void crashWithAReport(const std::string& dir, int sig) {
  gs::Log::setEnabled(false);  // silenced lines still reach the report
  gs::Log::info("the player opened the loadout");
  gs::Log::warning("last words before the fault");
  // Installed after the two lines were logged, so the report has to take them from the history the
  // log already keeps, not from anything the handler starts recording.
  gs::crashreport::install(dir);
  raise(sig);
}

TEST(CrashReportDeathTest, AFaultWritesTheBacktraceAndTheLastLogLinesThenEndsWithTheSignal) {
  for (int sig : {SIGSEGV, SIGABRT}) {
    gs::test::TempDir dir;
    // The statement runs in a child process and the pattern is matched against its stderr.
    // KilledBySignal demands death by that very signal, so a handler that wrote the report and
    // then called exit would fail here.
    EXPECT_EXIT(crashWithAReport(dir.path(), sig), ::testing::KilledBySignal(sig), "report written to");
    const auto reports = reportsIn(dir.path());
    ASSERT_EQ(reports.size(), 1u) << "signal " << sig;
    const std::string text = gs::files::readAll(reports[0]).value_or("");
    EXPECT_NE(text.find(sig == SIGSEGV ? "SIGSEGV" : "SIGABRT"), std::string::npos) << text;
    EXPECT_NE(text.find("Backtrace:\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[0x"), std::string::npos) << "return addresses:\n" << text;
    // Both lines must stand next to each other, oldest first, with their level tags, although
    // logging was switched off when they were written.
    EXPECT_NE(text.find("[info] the player opened the loadout\n[warning] last words before the fault\n"), std::string::npos)
        << text;
  }
}

TEST(CrashReport, TheNextStartMentionsAReportOnce) {
  gs::test::TempDir dir;
  // A hand-written file stands for a crash, since only its name and place matter to the search.
  ASSERT_TRUE(gs::files::writeAtomic(dir.file("crash-20261224-101010.txt"), "Gutshot crashed"));
  gs::LogCapture log;
  EXPECT_EQ(gs::crashreport::mentionPrevious(dir.path()), std::vector<std::string>{"crash-20261224-101010.txt"});
  EXPECT_TRUE(log.contains("crash-20261224-101010.txt"));
  EXPECT_TRUE(gs::crashreport::mentionPrevious(dir.path()).empty()) << "said once";
  // What has been mentioned is remembered per report: a newer file is announced by itself, without
  // repeating the older one.
  ASSERT_TRUE(gs::files::writeAtomic(dir.file("crash-20261224-111111.txt"), "Gutshot crashed again"));
  EXPECT_EQ(gs::crashreport::mentionPrevious(dir.path()), std::vector<std::string>{"crash-20261224-111111.txt"});
}

TEST(CrashReport, TheLogKeepsItsLastLinesInOrder) {
  gs::LogCapture quiet;
  for (int i = 0; i < gs::Log::kRecentLines + 5; ++i) gs::Log::write(gs::LogLevel::Error, "line " + std::to_string(i));
  const auto lines = gs::Log::recentLines();
  ASSERT_EQ(lines.size(), static_cast<size_t>(gs::Log::kRecentLines));
  EXPECT_EQ(lines.front(), "[error] line 5");
  EXPECT_EQ(lines.back(), "[error] line " + std::to_string(gs::Log::kRecentLines + 4));
  gs::Log::write(gs::LogLevel::Info, std::string(1000, 'x'));
  // The "[info] " tag counts towards the limit too, and the longest line that comes back is one
  // byte shorter than kRecentLineBytes.
  EXPECT_EQ(gs::Log::recentLines().back().size(), static_cast<size_t>(gs::Log::kRecentLineBytes - 1)) << "cut, not lost";
}

}  // namespace
