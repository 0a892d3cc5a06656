#include "batch/output_name.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/row_name.h"
#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

struct NameCase {
  const char* name;
  const char* source;
  const char* file_name;
  const char* output_name;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.source; }

class OutputNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(OutputNameTest, KeepsEverythingBeforeTheLastDotOfTheFileName) {
  const NameCase& c = GetParam();
  EXPECT_EQ(FileNameOfPath(NativeSeparators(c.source)).string(), NativeSeparators(c.file_name));
  EXPECT_EQ(OutputFileName(NativeSeparators(c.source)).string(), NativeSeparators(c.output_name));
}

INSTANTIATE_TEST_SUITE_P(
    Names, OutputNameTest,
    testing::Values(NameCase{"ExtensionReplaced", "report.csv", "report.csv", "report.txt"},
                    NameCase{"TxtKept", "/srv/in/notes.txt", "notes.txt", "notes.txt"},
                    NameCase{"OnlyTheLastDotCounts", "in/archive.2021.log", "archive.2021.log",
                             "archive.2021.txt"},
                    NameCase{"NameStartingWithADot", "in/.profile", ".profile", ".txt"},
                    NameCase{"NameEndingWithADot", "in/name.", "name.", "name.txt"},
                    NameCase{"NoDot", "in/README", "README", "README.txt"},
                    NameCase{"DotInTheFolderOnly", "in.d/README", "README", "README.txt"},
                    NameCase{"NoFileName", "in/", "", ".txt"}),
    RowName());

struct PathCase {
  const char* name;
  const char* folder;
  const char* source;
  const char* output;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.folder << " + " << c.source; }

class OutputPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(OutputPathTest, JoinsFolderAndOutputNameWithOneSeparator) {
  const PathCase& c = GetParam();
  EXPECT_EQ(OutputPath(NativeSeparators(c.folder), NativeSeparators(c.source)).string(),
            NativeSeparators(c.output));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OutputPathTest,
    testing::Values(PathCase{"FolderWithoutASeparator", "/out", "/in/a.csv", "/out/a.txt"},
                    PathCase{"FolderEndingInASeparator", "/out/", "/in/a.csv", "/out//a.txt"},
                    PathCase{"RelativeFolderAndSource", "out", "a.b.csv", "out/a.b.txt"}),
    RowName());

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
