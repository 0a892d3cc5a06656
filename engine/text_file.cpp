/*
 * Reads a whole text file into UTF-16 along with its detected encoding, and writes a text plus CR
 * LF in the encoding its source calls for. Reading goes through SourceReader in fixed blocks.
 * Writing picks the output encoding and refuses an unwritable text before any output exists. It
 * then streams the bytes through a ByteWriter into an OutputFile, which is committed last.
 */
#include "engine/text_file.h"

#include <system_error>
#include <vector>

#include "engine/codec.h"
#include "engine/edit_error.h"
#include "engine/output_sinks.h"
#include "engine/source_reader.h"

namespace brindlewick {
namespace {

constexpr std::size_t kReadBlockUnits = 1 << 18;

template <typename Unit, typename ReadBlock>
void ReadAll(std::basic_string<Unit>& out, ReadBlock read_block) {
  std::vector<Unit> block(kReadBlockUnits);
  // Stops at the first read that returns zero units; each block holds 262144 units of the reader's
  // kind.
  while (const std::size_t got = read_block(block.data(), block.size())) {
    out.append(block.data(), got);
  }
}

}  // namespace

TextFileContent ReadTextFile(const std::filesystem::path& path, FileSystem& files) {
  SourceReader reader(files, path);
  reader.CheckEncodingToTheEnd();
  TextFileContent content;
  if (IsUtf16(reader.encoding())) {
    ReadAll(content.text, [&reader](char16_t* out, std::size_t capacity) {
      return reader.ReadUnits(out, capacity);
    });
  } else {
    // Narrow bytes are gathered whole and decoded once, so a UTF-8 character split across two
    // blocks is decoded intact.
    std::string bytes;
    ReadAll(bytes,
            [&reader](char* out, std::size_t capacity) { return reader.ReadBytes(out, capacity); });
    content.text = DecodeNarrowText(bytes, reader.encoding());
  }
  content.encoding = reader.encoding();
  return content;
}

void WriteTextFile(const std::filesystem::path& path, std::u16string_view text,
                   TextEncoding source_encoding, FileSystem& files) {
  static constexpr char16_t kLineBreak[2] = {13, 10};
  TextEncoding output = OutputEncodingOf(source_encoding);
  if (IsUtf16(source_encoding) && !EncodeAnsiExactly(text))
    output = TextEncoding::Utf16LittleEndian;
  // Checked before CreateOutput, so a refused text leaves no file behind.
  if (std::optional<std::string> reason = UnwritableReason(text, output, "the text")) {
    throw EditError(path, *reason);
  }
  std::u16string whole(text);
  whole.append(kLineBreak, 2);
  std::unique_ptr<OutputFile> out = files.CreateOutput(path, kPlainFilePermissions);
  ByteWriter writer(*out);
  if (output == TextEncoding::Utf16LittleEndian) {
    Utf16Encoder utf16(writer);
    utf16.PutByteOrderMark();
    utf16.Put(whole.data(), whole.size());
  } else {
    // The ANSI branch is reached only after UnwritableReason has accepted every character of the
    // text for ANSI.
    const std::string bytes =
        output == TextEncoding::Ansi ? *EncodeAnsiExactly(whole) : ToUtf8(whole);
    if (output == TextEncoding::Utf8WithMark) writer.Put("\xEF\xBB\xBF", 3);
    writer.Put(bytes.data(), bytes.size());
  }
  // The buffered bytes must reach the output before Commit moves it over the target.
  writer.Flush();
  out->Commit();
}

bool FileExists(const std::filesystem::path& path) noexcept {
  std::error_code error;
  static_cast<void>(std::filesystem::last_write_time(path, error));
  return !error;
}

bool IsFolder(const std::filesystem::path& path) noexcept {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace brindlewick
