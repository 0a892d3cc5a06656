/*
 * Opens a source and reads a first block of up to 64 KiB before any text is handed out, so that
 * the encoding can come from a byte-order mark, the rule or a scan of those bytes. That block is
 * served from memory, past the mark, before the file is read further; after CheckEncodingToTheEnd,
 * file reads keep feeding the scan. ReadAt bypasses both, turning unit offsets into byte offsets.
 */
#include "engine/source_reader.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <string_view>

#include "engine/edit_error.h"

namespace brindlewick {
namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Three bytes; the constructor reads until it has at least this many, or the file ends, so that a
// short first read cannot hide a mark.
constexpr std::size_t kLongestMark = kUtf8Mark.size();
// Large enough to hold the whole of most files, so that a small file takes
// a single read.
constexpr std::size_t kFirstBlockBytes = std::size_t{64} << 10;

bool IsMachineOrder(TextEncoding encoding) {
  return (encoding == TextEncoding::Utf16LittleEndian) ==
         (std::endian::native == std::endian::little);
}

// Puts UTF-16 units read as they are in the file in the machine's order.
void ToMachineOrder(TextEncoding encoding, char16_t* units, std::size_t count) {
  if (IsMachineOrder(encoding)) return;
  // Swaps the two bytes of each unit: a unit that arrives as 0x4100 becomes 0x0041.
  std::transform(units, units + count, units,
                 [](char16_t unit) { return static_cast<char16_t>((unit << 8) | (unit >> 8)); });
}

// The encoding that a file's byte-order mark, or the rule alone, tells;
// nothing when the bytes must tell it.
std::optional<TextEncoding> EncodingOfMarkOrRule(std::string_view first_bytes, EncodingRule rule) {
  if (first_bytes.starts_with(kUtf16LittleEndianMark)) return TextEncoding::Utf16LittleEndian;
  if (first_bytes.starts_with(kUtf16BigEndianMark)) return TextEncoding::Utf16BigEndian;
  // The Ansi rule is checked before the UTF-8 mark, so under that rule the mark's three bytes stay
  // as text, since MarkSize(Ansi) is 0; the UTF-16 marks win over any rule.
  if (rule == EncodingRule::Ansi) return TextEncoding::Ansi;
  if (first_bytes.starts_with(kUtf8Mark)) return TextEncoding::Utf8WithMark;
  if (rule == EncodingRule::Utf8) return TextEncoding::Utf8;
  return std::nullopt;
}

std::size_t MarkSize(TextEncoding encoding) {
  if (IsUtf16(encoding)) return kUtf16LittleEndianMark.size();
  return encoding == TextEncoding::Utf8WithMark ? kUtf8Mark.size() : 0;
}

}  // namespace

SourceReader::SourceReader(FileSystem& files, const std::filesystem::path& path, EncodingRule rule)
    : path_(path),
      file_(files.OpenInput(path)),
      offset_reads_(file_->offset_reads()),
      first_(std::make_unique_for_overwrite<char[]>(kFirstBlockBytes)) {
  first_size_ = ReadFile(first_.get(), kFirstBlockBytes);
  while (first_size_ > 0 && first_size_ < kLongestMark) {
    const std::size_t more = ReadFile(first_.get() + first_size_, kFirstBlockBytes - first_size_);
    if (more == 0) break;
    first_size_ += more;
  }
  const std::optional<TextEncoding> told = EncodingOfMarkOrRule({first_.get(), first_size_}, rule);
  guessing_ = !told;
  if (told) {
    encoding_ = *told;
  } else {
    // The guess is final at once when the first block already holds the whole file.
    Scan(first_.get(), 0, first_size_, first_size_ == file_->Size());
  }
  if (IsUtf16(encoding_) && file_->Size() % 2 != 0) {
    throw EditError(path_,
                    "the file is UTF-16 but has an odd number of bytes, so its last byte "
                    "is no whole character");
  }
  mark_size_ = MarkSize(encoding_);
  // Starting past the mark keeps the mark out of the text.
  first_used_ = mark_size_;
}

void SourceReader::CheckEncodingToTheEnd() {
  assert(file_bytes_read_ == first_size_);
  checking_ = true;
}

void SourceReader::Scan(const char* bytes, std::uint64_t offset, std::size_t count, bool at_end) {
  if (!guessing_) return;
  // How much of this range the scan has already seen. With scanned_ at 70,000 and a range of
  // 65,536 bytes at 65,536, 4,464 bytes are skipped and the rest are fed; bytes read again after
  // Rewind are not fed twice.
  const std::uint64_t seen = std::clamp(scanned_, offset, offset + count) - offset;
  scan_.Feed(bytes + seen, count - static_cast<std::size_t>(seen));
  scanned_ = std::max(scanned_, offset + count);
  if (at_end) scan_.Finish();
  encoding_ = scan_.invalid()     ? TextEncoding::Ansi
              : scan_.multibyte() ? TextEncoding::Utf8
                                  : TextEncoding::Ascii;
  // Nothing further can change an invalid text or a finished one.
  guessing_ = !scan_.invalid() && !at_end;
}

void SourceReader::Rewind() {
  file_->Rewind();
  file_bytes_read_ = 0;
  // Emptying the first block makes every later read come from the file; the mark is then read and
  // dropped.
  first_size_ = first_used_ = 0;
  char mark[kLongestMark];
  ReadFully(mark, mark_size_);
}

std::size_t SourceReader::ReadFile(char* out, std::size_t capacity) {
  const std::uint64_t size = file_->Size();
  // Stops at the size taken at opening, so bytes added later are not read; a file of size 0 is
  // read until the file itself gives 0.
  if (size > 0 && file_bytes_read_ == size) return 0;
  const std::size_t got = file_->Read({out, capacity});
  const std::uint64_t offset = file_bytes_read_;
  file_bytes_read_ += got;
  if (checking_) Scan(out, offset, got, got == 0 || file_bytes_read_ == size);
  return got;
}

std::size_t SourceReader::Read(char* out, std::size_t capacity) {
  if (first_used_ == first_size_) return ReadFile(out, capacity);
  const std::size_t count = std::min(capacity, first_size_ - first_used_);
  std::memcpy(out, first_.get() + first_used_, count);
  first_used_ += count;
  return count;
}

std::size_t SourceReader::ReadFully(char* out, std::size_t count) {
  std::size_t got = 0;
  while (got < count) {
    const std::size_t step = Read(out + got, count - got);
    if (step == 0) break;
    got += step;
  }
  return got;
}

std::size_t SourceReader::ReadBytes(char* out, std::size_t capacity) { return Read(out, capacity); }

std::size_t SourceReader::ReadUnits(char16_t* out, std::size_t capacity) {
  char* bytes = reinterpret_cast<char*>(out);
  std::size_t got = Read(bytes, capacity * 2);
  // A read can end between the two bytes of a unit, and one more byte completes it: asking for 4
  // units when 7 bytes come, the eighth is read.
  if (got % 2 != 0 && ReadFully(bytes + got, 1) == 1) ++got;
  if (got % 2 != 0) {
    throw EditError(path_, "the file is UTF-16 but ends in half a character");
  }
  const std::size_t units = got / 2;
  ToMachineOrder(encoding_, out, units);
  return units;
}

void SourceReader::ReadAt(std::uint64_t from, char* out, std::size_t count) const {
  // Offsets count units; in UTF-16, unit 10 starts at byte 20.
  const std::uint64_t offset = from * UnitSize();
  const std::size_t bytes = count * UnitSize();
  for (std::size_t got = 0; got < bytes;) {
    const std::size_t step = offset_reads_->ReadAt(offset + got, {out + got, bytes - got});
    // A read of 0 inside the range means the file has lost bytes since it was opened.
    if (step == 0) throw EditError(path_, "the file became shorter while it was read");
    got += step;
  }
}

void SourceReader::ReadAt(std::uint64_t from, char16_t* out, std::size_t count) const {
  ReadAt(from, reinterpret_cast<char*>(out), count);
  ToMachineOrder(encoding_, out, count);
}

}  // namespace brindlewick
