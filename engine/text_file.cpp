#include "engine/text_file.h"

#include <system_error>
#include <vector>

#include "engine/codec.h"
#include "engine/output_sinks.h"
#include "engine/source_reader.h"

namespace brindlewick {
namespace {

constexpr std::size_t kReadBlockUnits = 1 << 18;

template <typename Unit, typename ReadBlock>
void ReadAll(std::basic_string<Unit>& out, ReadBlock read_block) {
  std::vector<Unit> block(kReadBlockUnits);
  while (const std::size_t got = read_block(block.data(), block.size())) {
    out.append(block.data(), got);
  }
}

}  // namespace

TextFileContent ReadTextFile(const std::filesystem::path& path, FileSystem& files) {
  SourceReader reader(files, path);
  TextFileContent content;
  content.encoding = reader.encoding();
  if (content.encoding == TextEncoding::Ansi) {
    std::string bytes;
    ReadAll(bytes, [&reader](char* out, std::size_t capacity) { return reader.ReadBytes(out, capacity); });
    content.text = DecodeAnsi(bytes);
  } else {
    ReadAll(content.text,
            [&reader](char16_t* out, std::size_t capacity) { return reader.ReadUnits(out, capacity); });
  }
  return content;
}

void WriteTextFile(const std::filesystem::path& path, std::u16string_view text,
                   TextEncoding source_encoding, FileSystem& files) {
  static constexpr char16_t kLineBreak[2] = {13, 10};
  std::unique_ptr<OutputFile> out = files.CreateOutput(path, kPlainFilePermissions);
  ByteWriter writer(*out);
  if (source_encoding != TextEncoding::Ansi && !EncodeAnsiExactly(text)) {
    Utf16Encoder utf16(writer);
    utf16.PutByteOrderMark();
    utf16.Put(text.data(), text.size());
    utf16.Put(kLineBreak, 2);
  } else {
    AnsiEncoder ansi(writer, /*strict=*/false);
    ansi.Put(text.data(), text.size());
    ansi.Put(kLineBreak, 2);
  }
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
