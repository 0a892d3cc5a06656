/*
 * Drives ScanFolderTree through its wrappers and records each listener call as one line, so whole
 * event sequences are compared. Real temporary folders check the level-by-level order, the filters
 * as this machine's attributes meet them, extension patterns and a tree deeper than PATH_MAX.
 * Trees in MemoryFolderSystem check each attribute and name filter, listing failures, the root's
 * separators and a path length limit, with every case run twice by ExpectEvents.
 */
#include "filelist/folder_scan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/testing/test_files.h"
#include "filelist/folder_files.h"
#include "filelist/testing/memory_folder_system.h"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Everything a scan reports, one line each, in order.
class RecordingListener : public FolderScanListener {
 public:
  void LookingAt(const fs::path& folder) override { events.push_back("look " + folder.string()); }
  void FileFound(const fs::path& file) override { events.push_back("file " + file.string()); }
  void FolderNotListed(const fs::path& folder, const std::string& reason) override {
    events.push_back("not listed " + folder.string() + ": " + reason);
  }
  void FileNotReached(const fs::path& file, const std::string& reason) override {
    events.push_back("not reached " + file.string() + ": " + reason);
  }

  // One line per call, kind first, so a single comparison checks which calls came, with what, and
  // in what order.
  std::vector<std::string> events;
};

// The events with the given folder written as "{root}".
std::vector<std::string> Relative(std::vector<std::string> events, const fs::path& root) {
  for (std::string& event : events) {
    const std::size_t at = event.find(root.string());
    // Only the first occurrence in each event is replaced; each event holds one path.
    if (at != std::string::npos) event.replace(at, root.string().size(), "{root}");
  }
  return events;
}

TEST(FolderScanTest, TakesAFolderLevelByLevel) {
  TemporaryFolder root;
  // a2.txt is written before a1.txt and B's sub-folder D before C. The expected events still put
  // a1.txt first and D after C, since each level is finished before the next.
  for (const char* name : {"A/a2.txt", "A/a1.txt", "A/B/b.txt", "A/C/c.txt", "A/B/D/d.txt"}) {
    fs::create_directories((root / name).parent_path());
    WriteBytes(root / name, name);
  }
  RecordingListener listener;
  ScanDroppedFolder(root / "A", listener);

  EXPECT_THAT(Relative(listener.events, root.path()),
              ElementsAre("look {root}/A", "file {root}/A/a1.txt", "file {root}/A/a2.txt",
                          "look {root}/A/B", "file {root}/A/B/b.txt", "look {root}/A/C",
                          "file {root}/A/C/c.txt", "look {root}/A/B/D", "file {root}/A/B/D/d.txt"));
}

TEST(FolderScanTest, AppliesTheFiltersToWhatThisMachineHolds) {
  TemporaryFolder root;
  // ~draft.txt is left out by its leading ~ and .hidden.txt as hidden and archived. The folder
  // whose name holds a typographic apostrophe is refused by HasInvalidChars along with its file.
  for (const char* name : {"plain.txt", ".hidden.txt", ".read-only.txt", "~draft.txt",
                           ".git/config.txt", "sub/inner.txt", "it\xE2\x80\x99s/lost.txt"}) {
    fs::create_directories((root / name).parent_path());
    WriteBytes(root / name, name);
  }
  // Without owner write permission the file is also read-only, so its attributes are no longer
  // exactly 34 and it is taken.
  fs::permissions(root / ".read-only.txt", fs::perms::owner_read);
  ASSERT_EQ(mkfifo((root / "pipe.txt").c_str(), 0644), 0);
  // Neither link gives an event: the dangling one is left out silently, and the link to sub is not
  // followed, so sub's file appears only once.
  fs::create_symlink(root / "missing.txt", root / "dangling.txt");
  fs::create_directory_symlink(root / "sub", root / "sub-link");

  RecordingListener listener;
  ScanDroppedFolder(root.path(), listener);

  // A hidden file its owner may write is hidden and archived (34); hidden
  // folders are no system folders, so they are entered.
  EXPECT_THAT(
      Relative(listener.events, root.path()),
      ElementsAre("look {root}", "file {root}/.read-only.txt", "file {root}/pipe.txt",
                  "file {root}/plain.txt", "look {root}/.git", "file {root}/.git/config.txt",
                  "look {root}/sub", "file {root}/sub/inner.txt"));
}

TEST(FolderScanTest, ScansForAnExtensionWithoutRegardToCase) {
  TemporaryFolder root;
  for (const char* name : {"a.txt", "b.TXT", "c.csv", "README"}) WriteBytes(root / name, name);
  // "*" becomes "*.*", which also takes README though it has no dot, and "c?v" becomes "*.c?v",
  // where ? stands for one character.
  const struct {
    const char* extension;
    std::vector<std::string> events;
  } cases[] = {
      {"TXT", {"look {root}", "file {root}/a.txt", "file {root}/b.TXT"}},
      {"*",
       {"look {root}", "file {root}/README", "file {root}/a.txt", "file {root}/b.TXT",
        "file {root}/c.csv"}},
      {"c?v", {"look {root}", "file {root}/c.csv"}},
  };
  for (const auto& c : cases) {
    RecordingListener listener;
    ScanFolderForExtension(root.path(), c.extension, listener);
    EXPECT_THAT(Relative(listener.events, root.path()), ElementsAreArray(c.events)) << c.extension;
  }
}

TEST(FolderScanTest, ExtensionPatternKeepsTheExtensionAsTyped) {
  EXPECT_EQ(ExtensionPattern("txt"), "*.txt");
  EXPECT_EQ(ExtensionPattern("*"), "*.*");
  EXPECT_EQ(ExtensionPattern(".TXT"), "*..TXT");
}

// One scan of a folder tree in memory: what it holds, where the scan
// starts, and what it reports.
struct ScanCase {
  const char* name;
  // Runs after ExpectEvents adds "/s", so a case may add "/s" again with its own attributes.
  std::function<void(MemoryFolderSystem&)> make;
  std::vector<std::string> events;
  // A case that starts anywhere but "/s" names its start here.
  const char* start = "/s";
};

// Scans each case's tree, which holds the folder "/s" and what the case
// makes, as a dropped folder: once looking every entry up, once taking
// what the listing tells, which must come to the same.
void ExpectEvents(std::span<const ScanCase> cases) {
  // Each run gets a fresh tree, so one case's refusals and attributes never reach another.
  for (const bool listing_tells : {false, true}) {
    for (const ScanCase& c : cases) {
      MemoryFolderSystem folders;
      folders.listing_tells_attributes = listing_tells;
      folders.AddFolder("/s");
      c.make(folders);
      RecordingListener listener;
      ScanDroppedFolder(c.start, listener, folders);
      EXPECT_THAT(listener.events, ElementsAreArray(c.events))
          << c.name << (listing_tells ? ", attributes from the listing" : ", looked up");
    }
  }
}

// The scan's own constant is private to its file, so the test spells the value out.
constexpr FileAttributes kHiddenSystemFolder = kDirectory | kHidden | kSystem;  // 22

TEST(FolderScanTest, FiltersFilesAndFolders) {
  const ScanCase cases[] = {
      // Files: only the exact attribute set hidden and archive is left out.
      {"hidden and archived file (34)",
       [](auto& m) { m.AddFile("/s/a.txt", kHidden | kArchive); },
       {"look /s"}},
      {"hidden file (2)",
       [](auto& m) { m.AddFile("/s/a.txt", kHidden); },
       {"look /s", "file /s/a.txt"}},
      {"hidden, read-only, archived file (35)",
       [](auto& m) { m.AddFile("/s/a.txt", kHidden | kArchive | kReadOnly); },
       {"look /s", "file /s/a.txt"}},
      {"system file (36)",
       [](auto& m) { m.AddFile("/s/a.txt", kSystem | kArchive); },
       {"look /s", "file /s/a.txt"}},
      {"name starting with ~", [](auto& m) { m.AddFile("/s/~a.txt"); }, {"look /s"}},
      {"~ inside a name", [](auto& m) { m.AddFile("/s/a~.txt"); }, {"look /s", "file /s/a~.txt"}},
      {"link to a file",
       [](auto& m) { m.AddLink("/s/a.txt", kArchive | kReparsePoint); },
       {"look /s", "file /s/a.txt"}},
      {"link to a folder: no file, not entered",
       [](auto& m) {
         // The link carries kDirectory, so it is no file, and links to folders are not followed,
         // so /l/a.txt gives no event.
         m.AddLink("/s/l", kDirectory | kReparsePoint);
         m.AddFile("/l/a.txt");
       },
       {"look /s"}},
      {"link that leads nowhere",
       [](auto& m) {
         m.AddLink("/s/a.txt", kArchive);
         // A lookup that fails because nothing is there is dropped without a report, unlike the
         // denied permission in the next case.
         m.RefuseLookUp("/s/a.txt", std::errc::no_such_file_or_directory);
       },
       {"look /s"}},
      {"file that cannot be reached",
       [](auto& m) {
         m.AddFile("/s/a.txt");
         // The denied file is reported through FileNotReached with its reason, and the scan goes
         // on to b.txt.
         m.RefuseLookUp("/s/a.txt", std::errc::permission_denied);
         m.AddFile("/s/b.txt");
       },
       {"look /s", "not reached /s/a.txt: permission to reach the file is denied",
        "file /s/b.txt"}},
      // Folders: 22 and 1046 exactly are left out with their whole tree.
      {"hidden system folder (22)",
       [](auto& m) {
         m.AddFolder("/s/f", kHiddenSystemFolder);
         m.AddFile("/s/f/a.txt");
         // The file two levels down shows that the folder's whole tree is skipped, not only its
         // own files.
         m.AddFile("/s/f/g/b.txt");
       },
       {"look /s"}},
      {"hidden system folder link (1046)",
       [](auto& m) {
         m.AddFolder("/s/f", kHiddenSystemFolder | kReparsePoint);
         m.AddFile("/s/f/a.txt");
       },
       {"look /s"}},
      {"hidden system read-only folder (23)",
       [](auto& m) {
         // Any extra bit breaks the exact match, so 23 here and 54 below are entered.
         m.AddFolder("/s/f", kHiddenSystemFolder | kReadOnly);
         m.AddFile("/s/f/a.txt");
       },
       {"look /s", "look /s/f", "file /s/f/a.txt"}},
      {"hidden system archived folder (54)",
       [](auto& m) {
         m.AddFolder("/s/f", kHiddenSystemFolder | kArchive);
         m.AddFile("/s/f/a.txt");
       },
       {"look /s", "look /s/f", "file /s/f/a.txt"}},
      {"starting folder 22: its own files only",
       [](auto& m) {
         // Adding "/s" again as 22 makes EntersSubFolders return false for the start: a.txt is
         // taken but f is never queued.
         m.AddFolder("/s", kHiddenSystemFolder);
         m.AddFile("/s/a.txt");
         m.AddFile("/s/f/b.txt");
       },
       {"look /s", "file /s/a.txt"}},
      {"root folder 22 is entered",
       [](auto& m) {
         // IsRootFolder lets the root pass despite 22, so its sub-folders /s and /f are entered.
         m.AddFolder("/", kHiddenSystemFolder);
         m.AddFile("/f/b.txt");
       },
       {"look /", "look /s", "look /f", "file /f/b.txt"},
       "/"},
      // Folder names: what HasInvalidChars refuses is left out with its tree.
      {"control character in a folder name",
       [](auto& m) { m.AddFile("/s/a\tb/a.txt"); },
       {"look /s"}},
      {"question mark in a folder name", [](auto& m) { m.AddFile("/s/a?b/a.txt"); }, {"look /s"}},
      {"typographic apostrophe (146) in a folder name",
       [](auto& m) { m.AddFile("/s/it\xE2\x80\x99s/a.txt"); },
       {"look /s"}},
      {"folder name outside the code page",
       [](auto& m) { m.AddFile("/s/\xE6\x97\xA5/a.txt"); },
       {"look /s"}},
      {"folder name with e acute",
       [](auto& m) { m.AddFile("/s/caf\xC3\xA9/a.txt"); },
       {"look /s", "look /s/caf\xC3\xA9", "file /s/caf\xC3\xA9/a.txt"}},
  };
  // Each folder-name case puts its only file below the folder, so a refused name leaves just "look
  // /s"; the name with e acute passes HasInvalidChars and is entered.
  ExpectEvents(cases);
}

TEST(FolderScanTest, LeavesOutAndReportsFoldersThatCannotBeListed) {
  // An empty start is reported before any LookingAt, since Run checks it before queuing; a missing
  // start or a file still gets its LookingAt first.
  const ScanCase cases[] = {
      {"starting folder refused",
       [](auto& m) {
         m.AddFile("/s/a.txt");
         // The refusal comes after LookingAt, and a.txt, inside the refused folder, is never
         // reported.
         m.RefuseListing("/s", std::errc::permission_denied);
       },
       {"look /s", "not listed /s: permission to list the folder is denied"}},
      {"starting folder missing",
       [](auto&) {},
       {"look /gone", "not listed /gone: the folder does not exist"},
       "/gone"},
      {"starting folder is a file",
       [](auto& m) { m.AddFile("/s/a.txt"); },
       {"look /s/a.txt", "not listed /s/a.txt: it is not a folder"},
       "/s/a.txt"},
      {"no folder at all", [](auto&) {}, {"not listed : the folder does not exist"}, ""},
      {"sub-folder refused, the others go on",
       [](auto& m) {
         m.AddFile("/s/a/x.txt");
         m.AddFile("/s/b/y.txt");
         m.AddFile("/s/c/z.txt");
         // Only /s/b is refused: its failure is reported in its turn within the level, and a and c
         // are scanned as usual.
         m.RefuseListing("/s/b", std::errc::permission_denied);
       },
       {"look /s", "look /s/a", "file /s/a/x.txt", "look /s/b",
        "not listed /s/b: permission to list the folder is denied", "look /s/c",
        "file /s/c/z.txt"}},
      {"listing fails part-way: sub-folders read before it are entered",
       [](auto& m) {
         m.AddFile("/s/b/g/y.txt");
         m.AddFile("/s/b/x.txt");
         m.AddFile("/s/b/h/z.txt");
         // The listing of /s/b fails part-way. Scan has already queued g, read before the failure,
         // but takes no file of /s/b, and h, not read, gives nothing. An error with no wording of
         // its own is reported as "the folder cannot be listed:" followed by the system message.
         m.RefuseListing("/s/b", std::errc::io_error, 1);
       },
       {"look /s", "look /s/b",
        "not listed /s/b: the folder cannot be listed: " +
            std::make_error_code(std::errc::io_error).message(),
        "look /s/b/g", "file /s/b/g/y.txt"}},
  };
  ExpectEvents(cases);
}

TEST(FolderScanTest, TheRootFolderGivesSingleSeparators) {
  MemoryFolderSystem folders;
  folders.AddFile("/a.txt");
  folders.AddFile("/sub/b.txt");
  // Run appends a separator to the start, and the shown paths have doubled separators made single,
  // so both starts give "look /" and "/a.txt".
  for (const char* root : {"/", "//"}) {
    RecordingListener listener;
    ScanDroppedFolder(root, listener, folders);
    EXPECT_THAT(listener.events,
                ElementsAre("look /", "file /a.txt", "look /sub", "file /sub/b.txt"))
        << root;
  }
}

TEST(FolderScanTest, KeepsToThePlatformsPathLengthLimit) {
  MemoryFolderSystem folders;
  // IsWithinLengthLimit compares with less-than, so with a limit of 9 only lengths up to 8 pass.
  folders.path_length_limit = 9;
  folders.AddFile("/s/abcd/a.txt");       // "/s/abcd/" has 8 characters: entered further
  folders.AddFile("/s/abcd/e/b.txt");     // "/s/abcd/e/" has 10: its files are taken
  folders.AddFile("/s/abcd/e/f/c.txt");   // but it is not entered further
  folders.AddFile("/s/123456789/d.txt");  // a name of 9 characters is skipped
  RecordingListener listener;
  ScanDroppedFolder("/s", listener, folders);
  EXPECT_THAT(listener.events, ElementsAre("look /s", "look /s/abcd", "file /s/abcd/a.txt",
                                           "look /s/abcd/e", "file /s/abcd/e/b.txt"));
}

// A chain of kLevels folders with long names, one file in each, deeper
// than PATH_MAX. No call may take a path that long, so the chain is built
// in segments, each moved under the next segment up.
class DeepTreeTest : public testing::Test {
 protected:
  static constexpr int kLevels = 20;
  static constexpr int kSegment = 10;

  // Each name is 250 characters, 247 plus the three digits 100 to 119, so twenty levels make a
  // path past PATH_MAX, as the test asserts.
  static std::string LevelName(int level) {
    return std::string(247, 'd') + std::to_string(100 + level);
  }

  // The path of the chain's folders level first to last, below a folder.
  static fs::path Chain(int first, int last) {
    fs::path chain;
    for (int level = first; level <= last; ++level) chain /= LevelName(level);
    return chain;
  }

  void SetUp() override {
    // Builds the deepest segment first. Top 10 makes levels 10 to 19 and renames "segment" to
    // "held". Top 0 makes levels 0 to 9, moves held's level-10 folder below level 9, removes the
    // emptied "held" and renames "segment" to "held" again.
    for (int top = kLevels - kSegment; top >= 0; top -= kSegment) {
      const fs::path segment = root_ / "segment";
      fs::create_directories(segment / Chain(top, top + kSegment - 1));
      for (int level = top; level < top + kSegment; ++level) {
        WriteBytes(segment / Chain(top, level) / "f.txt", "x");
      }
      if (top + kSegment < kLevels) {
        fs::rename(root_ / "held" / LevelName(top + kSegment),
                   segment / Chain(top, top + kSegment - 1) / LevelName(top + kSegment));
        fs::remove(root_ / "held");
      }
      fs::rename(segment, root_ / "held");
    }
  }

  TemporaryFolder root_;
};

TEST_F(DeepTreeTest, DropsNoFileBelowPathMax) {
  std::vector<std::string> expected{"look {root}/held"};
  // The start, then for each level its LookingAt and its one file, deepest last.
  for (int level = 0; level < kLevels; ++level) {
    const std::string folder = "{root}/held/" + Chain(0, level).string();
    expected.push_back("look " + folder);
    expected.push_back("file " + folder + "/f.txt");
  }
  ASSERT_GT(expected.back().size(), std::size_t{PATH_MAX});

  RecordingListener listener;
  ScanDroppedFolder(root_ / "held", listener);

  EXPECT_THAT(Relative(listener.events, root_.path()), ElementsAreArray(expected));
  const fs::path deepest = root_ / "held" / Chain(0, kLevels - 1);
  // Both functions are also expected to reach the deepest folder when given its full path, longer
  // than PATH_MAX.
  EXPECT_TRUE(CanOpenFile(deepest / "f.txt"));
  EXPECT_THAT(ListFolderFiles(deepest, "*.txt"), ElementsAre("f.txt"));
}

}  // namespace
}  // namespace brindlewick
