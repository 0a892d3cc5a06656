#include "engine/source_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/edit_error.h"

namespace brindlewick {
namespace {

constexpr std::size_t kByteOrderMarkSize = 2;
// Large enough to hold the whole of most files, so that a small file takes
// a single read.
constexpr std::size_t kFirstBlockBytes = std::size_t{64} << 10;

TextEncoding EncodingOfFirstBytes(const unsigned char* bytes, std::size_t count) {
  if (count >= kByteOrderMarkSize && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    return TextEncoding::Utf16LittleEndian;
  }
  if (count >= kByteOrderMarkSize && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    return TextEncoding::Utf16BigEndian;
  }
  return TextEncoding::Ansi;
}

bool IsMachineOrder(TextEncoding encoding) {
  return (encoding == TextEncoding::Utf16LittleEndian) == (std::endian::native == std::endian::little);
}

}  // namespace

SourceReader::SourceReader(FileSystem& files, const std::filesystem::path& path)
    : path_(path),
      file_(files.OpenInput(path)),
      first_(std::make_unique_for_overwrite<char[]>(kFirstBlockBytes)) {
  first_size_ = ReadFile(first_.get(), kFirstBlockBytes);
  while (first_size_ > 0 && first_size_ < kByteOrderMarkSize) {
    const std::size_t more = ReadFile(first_.get() + first_size_, kFirstBlockBytes - first_size_);
    if (more == 0) break;
    first_size_ += more;
  }
  encoding_ = EncodingOfFirstBytes(reinterpret_cast<const unsigned char*>(first_.get()), first_size_);
  if (encoding_ != TextEncoding::Ansi && file_->Size() % 2 != 0) {
    throw EditError(path_, "the file is UTF-16 but has an odd number of bytes, so its last byte "
                           "is no whole character");
  }
  if (encoding_ != TextEncoding::Ansi) first_used_ = kByteOrderMarkSize;
}

void SourceReader::Rewind() {
  file_->Rewind();
  file_bytes_read_ = 0;
  first_size_ = first_used_ = 0;
  if (encoding_ != TextEncoding::Ansi) {
    char mark[kByteOrderMarkSize];
    ReadFully(mark, sizeof mark);
  }
}

std::size_t SourceReader::ReadFile(char* out, std::size_t capacity) {
  const std::uint64_t size = file_->Size();
  if (size > 0 && file_bytes_read_ == size) return 0;
  const std::size_t got = file_->Read({out, capacity});
  file_bytes_read_ += got;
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
  if (got % 2 != 0 && ReadFully(bytes + got, 1) == 1) ++got;
  if (got % 2 != 0) {
    throw EditError(path_, "the file is UTF-16 but ends in half a character");
  }
  const std::size_t units = got / 2;
  if (!IsMachineOrder(encoding_)) {
    std::transform(out, out + units, out, [](char16_t unit) { return static_cast<char16_t>((unit << 8) | (unit >> 8)); });
  }
  return units;
}

}  // namespace brindlewick
