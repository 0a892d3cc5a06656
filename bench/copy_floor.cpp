// brindlewick-copy-floor THREADS SOURCE OUTPUT: copies SOURCE to OUTPUT
// through user space the way brindlewick-batch writes an edit, with no
// edit at all: the output staged in an unnamed file of OUTPUT's folder,
// its blocks allocated up front, the source read in 128 KiB blocks into a
// 1 MiB buffer that is written whole; with THREADS above 1, pieces of
// 512 KiB read at their offsets by every thread at once and written at
// theirs, one write at a time, as a shared edit does. What it takes is the
// least any edit can take that way: compare.sh times it beside cp and the
// edits.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 17;
constexpr std::size_t kPiece = std::size_t{512} << 10;
constexpr std::size_t kBuffer = std::size_t{1} << 20;

[[noreturn]] void Fail(const char* what) {
  std::perror(what);
  std::exit(1);
}

void WriteAll(int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, size, offset);
    if (written <= 0) Fail("write");
    data += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
}

// Reads [from, to) of in into buffer and writes it at `from` of out.
void CopyRange(int in, int out, std::size_t from, std::size_t to, std::vector<char>& buffer,
               std::mutex& writing) {
  std::size_t used = 0;
  for (std::size_t at = from; at < to;) {
    const ssize_t got =
        ::pread(in, buffer.data() + used, std::min(kBlock, to - at), static_cast<off_t>(at));
    if (got <= 0) Fail("read");
    used += static_cast<std::size_t>(got);
    at += static_cast<std::size_t>(got);
    if (used + kBlock > buffer.size() || at == to) {
      const std::lock_guard hold(writing);
      WriteAll(out, buffer.data(), used, static_cast<off_t>(at - used));
      used = 0;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: brindlewick-copy-floor THREADS SOURCE OUTPUT\n");
    return 2;
  }
  const std::size_t threads = std::max(1, std::atoi(argv[1]));
  const std::filesystem::path output = argv[3];
  const int in = ::open(argv[2], O_RDONLY | O_CLOEXEC);
  if (in < 0) Fail("open the source");
  struct stat status {};
  if (::fstat(in, &status) != 0) Fail("stat the source");
  const auto size = static_cast<std::size_t>(status.st_size);
  ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
  const std::filesystem::path folder = output.has_parent_path() ? output.parent_path() : ".";
  const int out = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (out < 0) Fail("open an unnamed output");
  ::fallocate(out, 0, 0, static_cast<off_t>(size));

  std::mutex writing;
  if (threads == 1) {
    std::vector<char> buffer(kBuffer);
    CopyRange(in, out, 0, size, buffer, writing);
  } else {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
      std::vector<char> buffer(kBuffer);
      for (std::size_t piece = next++; piece * kPiece < size; piece = next++) {
        CopyRange(in, out, piece * kPiece, std::min(size, (piece + 1) * kPiece), buffer, writing);
      }
    };
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
  }
  if (::ftruncate(out, static_cast<off_t>(size)) != 0) Fail("cut the output");
  char own_entry[40];
  std::snprintf(own_entry, sizeof own_entry, "/proc/self/fd/%d", out);
  if (::linkat(AT_FDCWD, own_entry, AT_FDCWD, output.c_str(), AT_SYMLINK_FOLLOW) != 0)
    Fail("link the output");
  ::close(out);
  ::close(in);
  return 0;
}
