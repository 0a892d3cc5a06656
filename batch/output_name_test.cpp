#include "batch/output_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace brindlewick {
namespace {

// A path written with "/" as it reads on this platform.
std::filesystem::path Native(std::string text) {
  std::replace(text.begin(), text.end(), '/',
               static_cast<char>(std::filesystem::path::preferred_separator));
  return text;
}

struct NameCase {
  const char* source;
  const char* file_name;
  const char* output_name;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.source; }

class OutputNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(OutputNameTest, KeepsEverythingBeforeTheLastDotOfTheFileName) {
  const NameCase& c = GetParam();
  EXPECT_EQ(FileNameOfPath(Native(c.source)).native(), Native(c.file_name).native());
  EXPECT_EQ(OutputFileName(Native(c.source)).native(), Native(c.output_name).native());
}

INSTANTIATE_TEST_SUITE_P(
    Names, OutputNameTest,
    testing::Values(NameCase{"report.csv", "report.csv", "report.txt"},
                    NameCase{"/srv/in/notes.txt", "notes.txt", "notes.txt"},
                    NameCase{"in/archive.2021.log", "archive.2021.log", "archive.2021.txt"},
                    NameCase{"in/.profile", ".profile", ".txt"},
                    NameCase{"in/name.", "name.", "name.txt"},
                    NameCase{"in/README", "README", "README.txt"},
                    NameCase{"in.d/README", "README", "README.txt"}, NameCase{"in/", "", ".txt"}));

struct PathCase {
  const char* folder;
  const char* source;
  const char* output;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.folder << " + " << c.source; }

class OutputPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(OutputPathTest, JoinsFolderAndOutputNameWithOneSeparator) {
  const PathCase& c = GetParam();
  EXPECT_EQ(OutputPath(Native(c.folder), Native(c.source)).native(), Native(c.output).native());
}

INSTANTIATE_TEST_SUITE_P(Paths, OutputPathTest,
                         testing::Values(PathCase{"/out", "/in/a.csv", "/out/a.txt"},
                                         PathCase{"/out/", "/in/a.csv", "/out//a.txt"},
                                         PathCase{"out", "a.b.csv", "out/a.b.txt"}));

#ifdef _WIN32
// Windows takes "/" for a backslash, and so does the output name, in paths
// from a drive's root and in folders that end in a backslash.
TEST(WindowsOutputPathTest, TakesForwardSlashesAsSeparators) {
  EXPECT_EQ(FileNameOfPath(L"Z:/in/report.csv").native(), L"report.csv");
  EXPECT_EQ(FileNameOfPath(L"Z:\\in.d/report").native(), L"report");
  EXPECT_EQ(OutputPath(L"Z:\\out\\", L"C:/in/a.b.csv").native(), L"Z:\\out\\\\a.b.txt");
  EXPECT_EQ(OutputPath(L"Z:\\", L"C:\\in/a.csv").native(), L"Z:\\\\a.txt");
}

// A name after a drive letter alone is in that drive's working folder: the
// drive is no part of the output's name, which would otherwise name a
// stream of a file "C" in the output folder.
TEST(WindowsOutputPathTest, TakesTheDrivesColonAsASeparator) {
  EXPECT_EQ(FileNameOfPath(L"C:report.csv").native(), L"report.csv");
  EXPECT_EQ(OutputPath(L"Z:\\out", L"C:a.csv").native(), L"Z:\\out\\a.txt");
}
#endif

}  // namespace
}  // namespace brindlewick
