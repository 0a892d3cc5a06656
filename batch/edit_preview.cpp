#include "batch/edit_preview.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/file_system.h"
#include "engine/line_operations.h"
#include "engine/source_reader.h"

namespace brindlewick {
namespace {

// The first bytes of a file, as if the file ended there.
class ExcerptInput : public InputFile {
 public:
  ExcerptInput(std::unique_ptr<InputFile> file, std::uint64_t limit)
      : file_(std::move(file)), size_(std::min(file_->Size(), limit)) {}

  std::uint64_t Size() const override { return size_; }
  std::filesystem::perms Permissions() const override { return file_->Permissions(); }
  std::size_t Read(std::span<char> buffer) override {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size_ - read_));
    const std::size_t got = wanted == 0 ? 0 : file_->Read(buffer.first(wanted));
    read_ += got;
    return got;
  }
  void Rewind() override {
    file_->Rewind();
    read_ = 0;
  }

 private:
  std::unique_ptr<InputFile> file_;
  std::uint64_t size_;
  std::uint64_t read_ = 0;
};

// An output kept in memory; committing it writes nothing.
class MemoryOutput : public OutputFile {
 public:
  explicit MemoryOutput(std::string& bytes) : bytes_(bytes) {}
  void Preallocate(std::uint64_t) override {}
  void Write(std::span<const char> bytes) override { bytes_.append(bytes.data(), bytes.size()); }
  void Restart() override { bytes_.clear(); }
  void Commit() override {}

 private:
  std::string& bytes_;
};

// Reads excerpts of the files of another file system and keeps outputs in
// memory.
class ExcerptFileSystem : public FileSystem {
 public:
  ExcerptFileSystem(FileSystem& files, std::size_t excerpt_bytes, std::string& output)
      : files_(files), excerpt_bytes_(excerpt_bytes), output_(output) {}

  std::unique_ptr<InputFile> OpenInput(const std::filesystem::path& path) override {
    return std::make_unique<ExcerptInput>(files_.OpenInput(path), excerpt_bytes_);
  }
  std::unique_ptr<OutputFile> CreateOutput(const std::filesystem::path&,
                                           std::filesystem::perms) override {
    return std::make_unique<MemoryOutput>(output_);
  }
  // An output in memory is refused nothing and replaces no file.
  OutputCheck CheckOutput(const std::filesystem::path&) override { return {}; }

 private:
  FileSystem& files_;
  std::size_t excerpt_bytes_;
  std::string& output_;
};

// The whole text of the reader's excerpt; its encoding is final then.
std::u16string ExcerptText(SourceReader& reader) {
  reader.CheckEncodingToTheEnd();
  std::u16string text;
  if (IsUtf16(reader.encoding())) {
    std::u16string units(kPreviewExcerptBytes / 2, u'\0');
    for (std::size_t got; (got = reader.ReadUnits(units.data(), units.size())) > 0;) {
      text.append(units.data(), got);
    }
    return text;
  }
  std::string bytes(kPreviewExcerptBytes, '\0');
  std::string all;
  for (std::size_t got; (got = reader.ReadBytes(bytes.data(), bytes.size())) > 0;) {
    all.append(bytes.data(), got);
  }
  return DecodeNarrowText(all, reader.encoding());
}

// The text of an output's bytes, which begin with the byte-order mark that
// its encoding has, if any.
std::u16string OutputText(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf16LittleEndian) {
    std::u16string text((bytes.size() - 2) / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
      text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                      static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
    }
    return text;
  }
  if (encoding == TextEncoding::Utf8WithMark) bytes.remove_prefix(3);
  return DecodeNarrowText(bytes, encoding);
}

}  // namespace

EditPreview PreviewEdit(FileSystem& files, const std::filesystem::path& source,
                        const RequestFields& fields, const NumberReader& read_number,
                        std::size_t excerpt_bytes) {
  std::string output;
  ExcerptFileSystem excerpt(files, excerpt_bytes, output);
  EditPreview preview;
  {
    SourceReader reader(excerpt, source, fields.encoding);
    preview.source = ExcerptText(reader);
    preview.source_encoding = reader.encoding();
  }
  preview.whole_file = files.OpenInput(source)->Size() <= excerpt_bytes;

  // The marks are not ASCII, so the edit reads the excerpt through to tell
  // its encoding, as the text's own characters may need.
  EditRequest request = MakeEditRequest(fields, read_number);
  request.Text = kInsertedTextStart + request.Text + kInsertedTextEnd;
  preview.output_encoding = EditFile(source, request, source, excerpt);
  preview.output = OutputText(output, preview.output_encoding);
  return preview;
}

}  // namespace brindlewick
