// What the POSIX file layer does where folders are shared: links, devices,
// pipes and sockets at an output's name, files of other users, debris of
// runs that were killed, and paths longer than one system call takes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/edit_error.h"
#include "engine/file_identity.h"
#include "engine/file_system.h"
#include "engine/output_check.h"
#include "engine/testing/row_name.h"
#include "engine/testing/test_files.h"

namespace brindlewick {
namespace {

namespace fs = std::filesystem;

// Another user, as setpriv --reuid=65534 makes one.
constexpr uid_t kOtherUser = 65534;
// Used with kOtherUser to give a file or link an owner other than the running test.
constexpr gid_t kOtherGroup = 65534;

// The two ways an output is staged.
struct Staging {
  const char* name;
  FileSystem& files;
};
// Each test that loops over this runs its checks once through either file system, as both must
// behave alike.
const Staging kStagings[] = {{"unnamed staging", DefaultFileSystem()},
                             {"named staging", NamedStagingFileSystem()}};

// Any EditError from creating, writing or committing the output reaches the caller.
void Write(FileSystem& files, const fs::path& target, std::string_view bytes) {
  const std::unique_ptr<OutputFile> output = files.CreateOutput(target, kPlainFilePermissions);
  output->Write(bytes);
  output->Commit();
}

void MakeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must hold the path and its terminating null for the strcpy to fit; a failed ASSERT
  // returns from this function only.
  ASSERT_LT(path.native().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  // bind creates the socket's file at path, and that file stays after the descriptor is closed.
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// What is at the output name "x.txt" of folder, and why no output may
// take its place there.
struct RefusedCase {
  const char* name;
  std::function<void(const TemporaryFolder& folder)> make;
  std::string reason;
  bool needs_root = false;
};

// Lets googletest print a failing case by its name, since it cannot print the std::function that
// the struct holds.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedTargetTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTargetTest, FailsTheOutputAndTheCheckAlikeAndChangesNothing) {
  const RefusedCase& c = GetParam();
  // Making a device node and giving a link to another user both need root.
  if (c.needs_root && ::geteuid() != 0) GTEST_SKIP() << "only root can make this";
  for (const Staging& staging : kStagings) {
    SCOPED_TRACE(staging.name);
    TemporaryFolder folder;
    c.make(folder);
    // The folder's names before the attempt; the same names afterwards show that no staging file
    // or output was left behind.
    const std::vector<std::string> names = folder.Names();
    const fs::path target = folder / "x.txt";

    // The up-front check and the write itself must refuse with the very same reason.
    EXPECT_EQ(CheckOutput(target).refusal, c.reason);
    try {
      Write(staging.files, target, "edited\r\n");
      ADD_FAILURE() << "the output was written";
    } catch (const EditError& error) {
      EXPECT_EQ(error.reason(), c.reason);
    }
    EXPECT_EQ(folder.Names(), names);
    // Only cases that made a victim file: it must not have been written through the link.
    if (fs::exists(folder / "victim")) {
      EXPECT_EQ(ReadBytes(folder / "victim"), "victim\r\n");
    }
  }
}

// A link made by another user in a folder that everyone may write and that
// keeps files to their owners, as /tmp.
void ForeignLinkInSharedFolder(const TemporaryFolder& folder) {
  WriteBytes(folder / "victim", "victim\r\n");
  fs::create_symlink(folder / "victim", folder / "x.txt");
  // lchown changes the owner of the link itself, not the owner of victim.
  ASSERT_EQ(::lchown((folder / "x.txt").c_str(), kOtherUser, kOtherGroup), 0);
  fs::permissions(folder.path(), fs::perms::all | fs::perms::sticky_bit);
}

INSTANTIATE_TEST_SUITE_P(
    AtTheOutputName, RefusedTargetTest,
    testing::Values(
        RefusedCase{"LinkToADevice",
                    [](const TemporaryFolder& folder) {
                      ASSERT_EQ(::mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)),
                                0);
                      // A relative target, resolved against the folder, so x.txt leads to the
                      // device made beside it.
                      fs::create_symlink("null", folder / "x.txt");
                    },
                    "the output path names a device, not a regular file", true},
        RefusedCase{"Pipe",
                    [](const TemporaryFolder& folder) {
                      ASSERT_EQ(::mkfifo((folder / "x.txt").c_str(), 0644), 0);
                    },
                    "the output path names a pipe (FIFO), not a regular file"},
        RefusedCase{"Socket", [](const TemporaryFolder& folder) { MakeSocket(folder / "x.txt"); },
                    "the output path names a socket, not a regular file"},
        RefusedCase{
            "LinkToNothing",
            [](const TemporaryFolder& folder) { fs::create_symlink("nowhere", folder / "x.txt"); },
            "the output name is a link to a file that does not exist"},
        RefusedCase{
            "LinkToItself",
            [](const TemporaryFolder& folder) { fs::create_symlink("x.txt", folder / "x.txt"); },
            "the output file cannot be created: " +
                std::error_code(ELOOP, std::generic_category()).message()},
        RefusedCase{"LinkOfAnotherUserInASharedFolder", ForeignLinkInSharedFolder,
                    "the output name is a link that another user made in a folder that "
                    "everyone may write; such a link is not followed",
                    true}),
    RowName());

// Unlike the foreign link above, a link the running user owns is written through: its target gets
// the new bytes and the link itself stays.
TEST(SharedFolderTest, AnOwnLinkInASharedFolderIsFollowed) {
  for (const Staging& staging : kStagings) {
    SCOPED_TRACE(staging.name);
    TemporaryFolder folder;
    WriteBytes(folder / "kept.txt", "old\r\n");
    fs::create_symlink("kept.txt", folder / "x.txt");
    fs::permissions(folder.path(), fs::perms::all | fs::perms::sticky_bit);

    Write(staging.files, folder / "x.txt", "new\r\n");

    EXPECT_TRUE(fs::is_symlink(folder / "x.txt"));
    EXPECT_EQ(ReadBytes(folder / "kept.txt"), "new\r\n");
  }
}

TEST(SharedFolderTest, ANameTooLongIsRefusedUpFront) {
  TemporaryFolder folder;
  // A final name of 304 bytes, which the platform refuses with ENAMETOOLONG.
  const fs::path target = folder / (std::string(300, 'y') + ".txt");
  const std::string reason = "the output file cannot be created: " +
                             std::error_code(ENAMETOOLONG, std::generic_category()).message();
  EXPECT_EQ(CheckOutput(target).refusal, reason);
  EXPECT_THROW(Write(DefaultFileSystem(), target, "x"), EditError);
  // Nothing is left behind, not even a staging file.
  EXPECT_TRUE(folder.Names().empty());
}

TEST(SharedFolderTest, AReplacedFileKeepsItsOwnerGroupModeAndAttributes) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  for (const Staging& staging : kStagings) {
    SCOPED_TRACE(staging.name);
    TemporaryFolder folder;
    const fs::path target = folder / "owned.txt";
    WriteBytes(target, "old\r\n");
    ASSERT_EQ(::chown(target.c_str(), kOtherUser, kOtherGroup), 0);
    // Set-user-ID, with owner, group and others each given different rights, so that any change to
    // the mode shows.
    ASSERT_EQ(::chmod(target.c_str(), 04750), 0);
    // A file system without user attributes fails setxattr; the attribute is then not checked.
    const bool has_attribute = ::setxattr(target.c_str(), "user.note", "kept", 4, 0) == 0;

    Write(staging.files, target, "new\r\n");

    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kOtherUser);
    EXPECT_EQ(status.st_gid, kOtherGroup);
    // The owner is kept, so the set-user-ID bit may stay.
    EXPECT_EQ(status.st_mode & 07777, 04750u);
    if (has_attribute) {
      // Zeroed, so the four bytes read leave a terminated string for EXPECT_STREQ.
      char value[8] = {};
      EXPECT_EQ(::getxattr(target.c_str(), "user.note", value, sizeof value), 4);
      EXPECT_STREQ(value, "kept");
    }
    EXPECT_EQ(ReadBytes(target), "new\r\n");
  }
}

// A staging file left by a run that was killed (its name, no live holder)
// and one that a live run is writing (held as live, as runs hold theirs).
TEST(SharedFolderTest, TheNextRunRemovesDebrisButNoFileALiveRunWrites) {
  TemporaryFolder folder;
  // Two names in the form of staging files and one that is not; only the first is left without a
  // holder.
  const fs::path debris = folder / ".brindlewick-00000000000000aa.partial";
  const fs::path live = folder / ".brindlewick-00000000000000bb.partial";
  const fs::path not_ours = folder / ".brindlewick-notours.partial";
  for (const fs::path& path : {debris, live, not_ours}) WriteBytes(path, "partial");
  const int holder = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // An exclusive flock on an open descriptor marks the file as held by a live run; it lasts until
  // holder is closed at the end.
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);

  // Writing an output into the folder is what removes the debris here; only the unheld staging
  // file may go.
  Write(DefaultFileSystem(), folder / "x.txt", "new\r\n");

  EXPECT_FALSE(fs::exists(debris));
  EXPECT_TRUE(fs::exists(live));
  // A name outside the staging form is left in place even though nothing holds it.
  EXPECT_TRUE(fs::exists(not_ours));
  ::close(holder);
}

TEST(SharedFolderTest, ASourceDeeperThanThePathLimitIsReadAndKnown) {
  TemporaryFolder folder;
  const std::string name(200, 'd');
  fs::path relative;
  // 30 levels of 200 bytes plus 29 separators make 6,029 bytes before deep.csv.
  for (int level = 0; level < 30; ++level) relative /= name;  // over 6,000 bytes
  // Made a level at a time from inside, as no call takes the whole path.
  const fs::path working = fs::current_path();
  fs::current_path(folder.path());
  // Each call gets a single 200-byte name, relative to the folder just entered.
  for (const fs::path& level : relative) {
    fs::create_directory(level);
    fs::current_path(level);
  }
  WriteBytes("deep.csv", "deep\r\n");
  // The working folder is restored before any check, so that later tests start where they would
  // have started.
  fs::current_path(working);
  const fs::path source = folder.path() / relative / "deep.csv";

  // Opening, reading and IdentityOf must all cope with the full path.
  const std::unique_ptr<InputFile> input = DefaultFileSystem().OpenInput(source);
  char bytes[16];
  EXPECT_EQ(std::string(bytes, input->Read(bytes)), "deep\r\n");
  EXPECT_TRUE(IdentityOf(source).has_value());
  // The identity must be the file's own, not that of the shallow folder.
  EXPECT_NE(IdentityOf(source), IdentityOf(folder.path()));
}

}  // namespace
}  // namespace brindlewick
