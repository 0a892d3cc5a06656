// A differential fuzzer of the streamed edit: random sources (ANSI, and
// UTF-16 little- and big-endian with a byte-order mark) are edited by the
// engine through a file system in memory whose reads hand out random small
// pieces, and the output must equal what a plain whole-text model makes of
// the same source. Built with clang's libFuzzer (make fuzz).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/codec.h"
#include "engine/edit_error.h"
#include "engine/file_system.h"
#include "engine/line_edit.h"
#include "engine/line_operations.h"

namespace brindlewick {
namespace {

// ---- the input ----------------------------------------------------------

// The fuzzer's bytes, taken from the front.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Next() { return size_ > 0 ? (--size_, *data_++) : 0; }
  std::string_view Rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// Characters that line breaks, matches and the encoding rule care about:
// letters, CR, LF, NUL, characters with an ANSI byte (é, €, the undefined
// 0x81) and without one (Ω, half a surrogate pair).
constexpr char16_t kAlphabet[] = {u'a', u'b', u'\r', u'\n', 0, 0xE9, 0x20AC, 0x81, 0x3A9, 0xD83D};
constexpr std::size_t kAlphabetSize = sizeof kAlphabet / sizeof kAlphabet[0];

std::u16string TextOf(Bytes& bytes, std::size_t length) {
  std::u16string text;
  for (std::size_t i = 0; i < length; ++i) text += kAlphabet[bytes.Next() % kAlphabetSize];
  return text;
}

enum class SourceKind { Ansi, Utf16LittleEndian, Utf16BigEndian };

// The file's bytes: the rest of the input, as raw bytes or as characters of
// the alphabet, in the encoding of kind; sometimes with a stray last byte.
std::string SourceFile(Bytes& bytes, SourceKind kind, bool from_alphabet, bool stray_byte) {
  const std::string_view rest = bytes.Rest();
  std::u16string text;
  if (from_alphabet) {
    for (const char byte : rest) text += kAlphabet[static_cast<std::uint8_t>(byte) % kAlphabetSize];
  }
  std::string file;
  if (kind == SourceKind::Ansi) {
    file = from_alphabet ? EncodeAnsi(text) : std::string(rest);
  } else {
    if (!from_alphabet) {
      for (std::size_t i = 0; i + 1 < rest.size(); i += 2) {
        text += static_cast<char16_t>(static_cast<std::uint8_t>(rest[i]) |
                                      static_cast<std::uint8_t>(rest[i + 1]) << 8);
      }
    }
    const bool little = kind == SourceKind::Utf16LittleEndian;
    file = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
      const char low = static_cast<char>(unit & 0xFF);
      const char high = static_cast<char>(unit >> 8);
      file += little ? std::string{low, high} : std::string{high, low};
    }
  }
  if (stray_byte) file += 'x';
  return file;
}

// ---- the model ------------------------------------------------------------

std::u16string InsertAtMatches(std::u16string text, const EditRequest& request) {
  if (request.Characters.empty()) return text;
  const bool after = request.Mode == LineEditMode::AfterCharacters;
  for (std::size_t at = text.find(request.Characters); at != std::u16string::npos;
       at = text.find(request.Characters, at)) {
    const std::size_t insert_at = after ? at + request.Characters.size() : at;
    text.insert(insert_at, request.Text);
    at += request.Characters.size() + request.Text.size();
  }
  return text;
}

std::u16string InsertInLines(std::u16string text, const EditRequest& request) {
  std::erase(text, u'\r');
  std::u16string result;
  std::size_t line_start = 0;
  for (;;) {
    const std::size_t line_end = std::min(text.find(u'\n', line_start), text.size());
    std::u16string line = text.substr(line_start, line_end - line_start);
    line.insert(std::min<std::size_t>(static_cast<std::size_t>(request.Position), line.size()),
                request.Text);
    result += line;
    if (line_end == text.size()) return result;
    result += u"\r\n";
    line_start = line_end + 1;
  }
}

// What the edit makes of a whole text, before the CR LF every output ends with.
std::u16string ModelEdit(std::u16string text, const EditRequest& request) {
  switch (request.Mode) {
    case LineEditMode::EndOfLine:
      for (std::size_t at = text.find(u"\r\n"); at != std::u16string::npos;
           at = text.find(u"\r\n", at + request.Text.size() + 2)) {
        text.insert(at, request.Text);
      }
      return text + request.Text;
    case LineEditMode::BeginningOfLine:
      for (std::size_t at = text.find(u"\r\n"); at != std::u16string::npos;
           at = text.find(u"\r\n", at + 2 + request.Text.size())) {
        text.insert(at + 2, request.Text);
      }
      return request.Text + text;
    case LineEditMode::AtPosition:
      return InsertInLines(std::move(text), request);
    case LineEditMode::AfterCharacters:
    case LineEditMode::BeforeCharacters:
      return InsertAtMatches(std::move(text), request);
  }
  std::abort();
}

// A source file's text, or nothing when the engine must refuse it (UTF-16
// with an odd byte count).
struct SourceText {
  std::u16string text;
  bool utf16 = false;
};

std::optional<SourceText> Decoded(const std::string& file) {
  const bool little = file.starts_with("\xFF\xFE");
  if (!little && !file.starts_with("\xFE\xFF")) return SourceText{DecodeAnsi(file), false};
  if (file.size() % 2 != 0) return std::nullopt;
  SourceText source{{}, true};
  for (std::size_t i = 2; i < file.size(); i += 2) {
    const auto first = static_cast<std::uint8_t>(file[i]);
    const auto second = static_cast<std::uint8_t>(file[i + 1]);
    source.text += static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
  }
  return source;
}

// The bytes of an output: ANSI, with "?" for what it cannot hold; but UTF-16
// little-endian with a byte-order mark for a UTF-16 source whose output
// ANSI cannot hold.
std::string Encoded(const std::u16string& output, bool from_utf16) {
  const std::optional<std::string> exact = EncodeAnsiExactly(output);
  if (!from_utf16 || exact) return exact.value_or(EncodeAnsi(output));
  std::string utf16 = "\xFF\xFE";
  for (const char16_t unit : output) {
    utf16 += static_cast<char>(unit & 0xFF);
    utf16 += static_cast<char>(unit >> 8);
  }
  return utf16;
}

[[noreturn]] void Mismatch(const char* what, const EditRequest& request) {
  std::fprintf(stderr, "%s (mode %d)\n", what, static_cast<int>(request.Mode));
  std::abort();
}

// ---- the engine, on files in memory ---------------------------------------

// Hands out the file in pieces of 1 to max_piece bytes, sizes drawn from a
// generator with the given seed.
class PieceInput : public InputFile {
 public:
  PieceInput(const std::string& file, std::uint32_t seed, std::size_t max_piece)
      : file_(file), state_(seed | 1), max_piece_(max_piece) {}

  std::uint64_t Size() const override { return file_.size(); }
  std::filesystem::perms Permissions() const override { return kPlainFilePermissions; }
  std::size_t Read(std::span<char> buffer) override {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    const std::size_t piece = 1 + state_ % max_piece_;
    const std::size_t count = std::min({buffer.size(), piece, file_.size() - read_});
    std::memcpy(buffer.data(), file_.data() + read_, count);
    read_ += count;
    return count;
  }
  void Rewind() override { read_ = 0; }

 private:
  const std::string& file_;
  std::uint32_t state_;
  std::size_t max_piece_;
  std::size_t read_ = 0;
};

class StringOutput : public OutputFile {
 public:
  explicit StringOutput(std::optional<std::string>& committed) : committed_(committed) {}
  void Reserve(std::uint64_t) override {}
  void Write(std::span<const char> bytes) override { written_.append(bytes.data(), bytes.size()); }
  void Restart() override { written_.clear(); }
  void Commit() override { committed_ = written_; }

 private:
  std::optional<std::string>& committed_;
  std::string written_;
};

class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem(const std::string& file, std::uint32_t seed, std::size_t max_piece)
      : file_(file), seed_(seed), max_piece_(max_piece) {}

  std::unique_ptr<InputFile> OpenInput(const std::filesystem::path&) override {
    return std::make_unique<PieceInput>(file_, seed_, max_piece_);
  }
  std::unique_ptr<OutputFile> CreateOutput(const std::filesystem::path&,
                                           std::filesystem::perms) override {
    return std::make_unique<StringOutput>(output);
  }

  std::optional<std::string> output;

 private:
  const std::string& file_;
  std::uint32_t seed_;
  std::size_t max_piece_;
};

}  // namespace
}  // namespace brindlewick

// An input is: the mode; flags (the source's encoding as the rest of a
// division by 3; 0x10 the source drawn from the alphabet; 0x20 a stray last
// byte; 0x40 reads of whole blocks; 0x80 a position past every line); the
// position unless 0x80; two bytes seeding the read sizes; the largest read
// unless 0x40; the text's length and characters (alphabet indexes); the
// searched characters' length and characters; and the source.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brindlewick;
  Bytes bytes(data, size);
  EditRequest request;
  request.Mode = static_cast<LineEditMode>(bytes.Next() % 5 + 1);
  const std::uint8_t flags = bytes.Next();
  const auto kind = static_cast<SourceKind>(flags % 3);
  // A position past every line now and then, else a short one.
  request.Position = flags & 0x80 ? 0x7FFFFFFF : bytes.Next() % 12;
  const std::uint32_t seed = bytes.Next() | bytes.Next() << 8;
  // Most reads hand out a few bytes; some whole blocks.
  const std::size_t max_piece = flags & 0x40 ? 1 << 18 : 1 + bytes.Next() % 64;
  request.Text = TextOf(bytes, bytes.Next() % 40);
  request.Characters = TextOf(bytes, bytes.Next() % 4);
  const std::string file = SourceFile(bytes, kind, flags & 0x10, flags & 0x20);

  const std::optional<SourceText> source = Decoded(file);
  std::optional<std::string> expected;
  if (source) {
    const std::u16string edited = ModelEdit(source->text, request);
    // The whole-text routine is the same edit fed one block.
    if (EditText(source->text, request) != edited) Mismatch("EditText differs", request);
    expected = Encoded(edited + u"\r\n", source->utf16);
  }
  MemoryFileSystem files(file, seed, max_piece);
  try {
    EditFile("source", request, "output", files);
  } catch (const EditError&) {
    if (expected) Mismatch("the streamed edit refused the source", request);
    return 0;
  }
  if (!expected) Mismatch("the streamed edit took a source with half a character", request);
  if (files.output != expected) Mismatch("the streamed edit differs", request);
  return 0;
}
