#include "engine/source_reader.h"

#include <algorithm>
#include <bit>

#include "engine/edit_error.h"

namespace brindlewick {
namespace {

constexpr std::size_t kByteOrderMarkSize = 2;

// Reads until count bytes have come or the file ends; answers how many came.
std::size_t ReadFully(InputFile& file, char* out, std::size_t count) {
  std::size_t got = 0;
  while (got < count) {
    const std::size_t step = file.Read({out + got, count - got});
    if (step == 0) break;
    got += step;
  }
  return got;
}

TextEncoding EncodingOfFirstBytes(const unsigned char* bytes, std::size_t count) {
  if (count == kByteOrderMarkSize && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    return TextEncoding::Utf16LittleEndian;
  }
  if (count == kByteOrderMarkSize && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    return TextEncoding::Utf16BigEndian;
  }
  return TextEncoding::Ansi;
}

bool IsMachineOrder(TextEncoding encoding) {
  return (encoding == TextEncoding::Utf16LittleEndian) == (std::endian::native == std::endian::little);
}

}  // namespace

SourceReader::SourceReader(FileSystem& files, const std::filesystem::path& path)
    : path_(path), file_(files.OpenInput(path)) {
  unsigned char first[kByteOrderMarkSize];
  const std::size_t count = ReadFully(*file_, reinterpret_cast<char*>(first), sizeof first);
  encoding_ = EncodingOfFirstBytes(first, count);
  if (encoding_ != TextEncoding::Ansi && file_->Size() % 2 != 0) {
    throw EditError(path_, "the file is UTF-16 but has an odd number of bytes, so its last byte "
                           "is no whole character");
  }
  Rewind();
}

void SourceReader::Rewind() {
  file_->Rewind();
  if (encoding_ != TextEncoding::Ansi) SkipByteOrderMark();
}

void SourceReader::SkipByteOrderMark() {
  char mark[kByteOrderMarkSize];
  ReadFully(*file_, mark, sizeof mark);
}

std::size_t SourceReader::ReadBytes(char* out, std::size_t capacity) {
  return file_->Read({out, capacity});
}

std::size_t SourceReader::ReadUnits(char16_t* out, std::size_t capacity) {
  char* bytes = reinterpret_cast<char*>(out);
  std::size_t got = file_->Read({bytes, capacity * 2});
  if (got % 2 != 0 && ReadFully(*file_, bytes + got, 1) == 1) ++got;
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
