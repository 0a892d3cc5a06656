#include <gtest/gtest.h>

#ifdef _WIN32
#include <share.h>
#endif

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/testing/child_process.h"
#include "engine/testing/test_files.h"

// brindlewick-batch -j 2 must do and say exactly what -j 1 does.

namespace brindlewick {
namespace {

namespace fs = std::filesystem;

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  return files;
}

TEST(JobsTest, TwoAtOnceEndAsOneAfterAnother) {
  TemporaryFolder sources;
  // Neighbours in a folder share an output name, the first of each pair
  // large enough to be done after the second; one file cannot be read.
  for (int i = 0; i < 40; ++i) {
    fs::path folder = sources / "d";
    folder += std::to_string(i / 2 % 3);
    fs::create_directories(folder);
    std::string bytes;
    for (int line = 0; line < (i % 4 == 0 ? 400000 : 1 + i); ++line) bytes += "row\r\n";
    fs::path name = "f";
    name += std::to_string(i / 2);
    name += i % 2 == 0 ? ".csv" : ".log";
    WriteBytes(folder / name, bytes);
  }
  const fs::path unreadable = sources / "d0" / "f9.log";
#ifdef _WIN32
  // Windows has no permission bits that forbid reading; a file held open
  // without sharing cannot be read by anyone else.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> held(
      _wfsopen(unreadable.c_str(), L"rb", _SH_DENYRW), &std::fclose);
  ASSERT_TRUE(held);
#else
  fs::permissions(unreadable, fs::perms::none);
#endif

  std::vector<ProgramOutcome> outcomes;
  std::vector<std::map<std::string, std::string>> outputs;
  for (const char* jobs : {"1", "2"}) {
    TemporaryFolder out;
    outcomes.push_back(RunProgramBoundByPermissions(
        BRINDLEWICK_BATCH_PROGRAM,
        {"-j", jobs, "-m", "end", "-t", ";", "-o", out.path().string(), sources.path().string()}));
    outputs.push_back(FilesIn(out.path()));
  }

  EXPECT_EQ(outcomes[0].status, kExitSomeFailed);
  EXPECT_NE(outcomes[0].err.find("f9.log: "), std::string::npos) << outcomes[0].err;
  EXPECT_EQ(outcomes[1].status, outcomes[0].status);
  EXPECT_EQ(outcomes[1].err, outcomes[0].err);
  EXPECT_EQ(outputs[0].size(), 20u);
  EXPECT_TRUE(outputs[1] == outputs[0]) << "the output folders differ";
}

}  // namespace
}  // namespace brindlewick
