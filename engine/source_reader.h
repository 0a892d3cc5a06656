#ifndef BRINDLEWICK_ENGINE_SOURCE_READER_H_
#define BRINDLEWICK_ENGINE_SOURCE_READER_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/edit_request.h"
#include "engine/file_system.h"
#include "engine/text_file.h"
#include "engine/utf8.h"

namespace brindlewick {

// A source file opened for reading its text in blocks, its encoding told
// by the rule and its bytes (see TextEncoding). The byte-order mark is
// skipped. The text ends where the file does, or once as many bytes came
// as the file had when it was opened. Every failure is an EditError naming
// the file.
class SourceReader {
 public:
  // Opens the file and reads its first block; a UTF-16 file with an odd
  // byte count is refused here.
  SourceReader(FileSystem& files, const std::filesystem::path& path,
               EncodingRule rule = EncodingRule::Auto);

  // The encoding as far as the bytes read tell it. Under EncodingRule::Auto
  // a file without a byte-order mark that its first block shows as Ascii
  // may turn out Utf8 or Ansi further on, and one shown as Utf8 may turn
  // out Ansi; this is followed only after CheckEncodingToTheEnd, and is
  // final once the end has been read. Rewind keeps what was learnt.
  TextEncoding encoding() const { return encoding_; }
  // Makes every byte read from now on count toward encoding(). Must come
  // before anything past the first block is read.
  void CheckEncodingToTheEnd();
  // True when no byte still to come can change encoding().
  bool encoding_settled() const { return !guessing_; }

  // The length of the file in bytes, byte-order mark included.
  std::uint64_t size() const { return file_->Size(); }
  // Its permission bits.
  std::filesystem::perms permissions() const { return file_->Permissions(); }

  // The next bytes of a source that is not UTF-16; 0 at its end.
  std::size_t ReadBytes(char* out, std::size_t capacity);
  // The next characters of a UTF-16 source, in the machine's byte order;
  // 0 at its end.
  std::size_t ReadUnits(char16_t* out, std::size_t capacity);
  // Goes back to the first character of the text.
  void Rewind();

  // Reading the text at any offset, from several threads at once, where
  // the file allows it. Offsets count units (bytes, or the 16-bit units of
  // UTF-16) from the file's first byte: the text is [text_begin(),
  // text_end()), after the byte-order mark and up to the file's length
  // when it was opened.
  bool reads_anywhere() const { return offset_reads_ != nullptr; }
  std::uint64_t text_begin() const { return mark_size_ / UnitSize(); }
  std::uint64_t text_end() const { return size() / UnitSize(); }
  // Reads the units [from, from + count) of the text, which must lie
  // inside it, into out; UTF-16 in the machine's byte order. A file that
  // has become shorter since it was opened is an EditError.
  void ReadAt(std::uint64_t from, char* out, std::size_t count) const;
  void ReadAt(std::uint64_t from, char16_t* out, std::size_t count) const;
  const std::filesystem::path& path() const { return path_; }
  // Releases the file; nothing may be read afterwards.
  void Close() { file_.reset(); }

 private:
  // The next bytes, first those of the first block not yet handed out.
  std::size_t Read(char* out, std::size_t capacity);
  // The next bytes of the file itself.
  std::size_t ReadFile(char* out, std::size_t capacity);
  // Reads until count bytes have come or the text ends; answers how many.
  std::size_t ReadFully(char* out, std::size_t count);
  std::size_t UnitSize() const { return IsUtf16(encoding_) ? 2 : 1; }
  // Lets the scan see the file's bytes [offset, offset + count), held at
  // bytes, as far as it has not seen them yet; at_end: the file ends there.
  void Scan(const char* bytes, std::uint64_t offset, std::size_t count, bool at_end);

  std::filesystem::path path_;
  std::unique_ptr<InputFile> file_;
  OffsetReads* offset_reads_;
  TextEncoding encoding_ = TextEncoding::Ansi;
  std::size_t mark_size_ = 0;
  std::uint64_t file_bytes_read_ = 0;
  // The first block, read to tell the encoding; first_[first_used_,
  // first_size_) is still to be handed out.
  std::unique_ptr<char[]> first_;
  std::size_t first_size_ = 0;
  std::size_t first_used_ = 0;
  // While the encoding may still change: the scan of the bytes so far, how
  // many it has seen, and whether the bytes read are shown to it.
  bool guessing_ = false;
  bool checking_ = false;
  Utf8Scan scan_;
  std::uint64_t scanned_ = 0;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_SOURCE_READER_H_
