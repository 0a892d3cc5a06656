// A differential fuzzer of the streamed edit: random sources (ANSI, UTF-8
// with and without a byte-order mark, and UTF-16 little- and big-endian
// with a byte-order mark), read by each encoding rule and line-break rule,
// are edited by the engine through a file system in memory whose reads
// hand out random small pieces, and the output must equal what a plain
// whole-text model makes of the same source. Built with clang's libFuzzer
// (make fuzz).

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
#include <utility>
#include <vector>

#include "engine/codec.h"
#include "engine/edit_error.h"
#include "engine/edit_workers.h"
#include "engine/file_system.h"
#include "engine/line_edit.h"
#include "engine/line_operations.h"
#include "engine/text_encoding.h"
#include "engine/vector_width.h"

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

// Characters that line breaks, matches and the encoding rules care about:
// letters, CR, LF, NUL, characters with an ANSI byte (é, €, the undefined
// 0x81), one without (Ω), and the halves of a surrogate pair.
constexpr char16_t kAlphabet[] = {u'a',   u'b', u'\r', u'\n',  0,     0xE9,
                                  0x20AC, 0x81, 0x3A9, 0xD83D, 0xDE00};
constexpr std::size_t kAlphabetSize = sizeof kAlphabet / sizeof kAlphabet[0];

std::u16string TextOf(Bytes& bytes, std::size_t length) {
  std::u16string text;
  for (std::size_t i = 0; i < length; ++i) text += kAlphabet[bytes.Next() % kAlphabetSize];
  return text;
}

enum class SourceKind { Ansi, Utf16LittleEndian, Utf16BigEndian, Utf8, Utf8WithMark };
constexpr int kSourceKinds = 5;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The file's bytes: the rest of the input, as raw bytes or as characters of
// the alphabet, in the encoding of kind; sometimes with a stray last byte,
// which begins a UTF-8 character that never ends.
std::string SourceFile(Bytes& bytes, SourceKind kind, bool from_alphabet, bool stray_byte) {
  const std::string_view rest = bytes.Rest();
  std::u16string text;
  if (from_alphabet) {
    for (const char byte : rest) text += kAlphabet[static_cast<std::uint8_t>(byte) % kAlphabetSize];
  }
  std::string file;
  switch (kind) {
    case SourceKind::Ansi:
      file = from_alphabet ? EncodeAnsi(text) : std::string(rest);
      break;
    case SourceKind::Utf8:
    case SourceKind::Utf8WithMark:
      if (kind == SourceKind::Utf8WithMark) file = kUtf8Mark;
      file += from_alphabet ? ToUtf8(text) : std::string(rest);
      break;
    case SourceKind::Utf16LittleEndian:
    case SourceKind::Utf16BigEndian: {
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
  }
  if (stray_byte) file += '\xC3';
  return file;
}

// ---- the model ------------------------------------------------------------

// The model edits a text as a string of characters: ANSI bytes by their
// value; UTF-8 characters by their code point, and a byte that begins none
// as kStrayByte plus its value; UTF-16 characters by their code point, and
// half of a surrogate pair by its own value.
using Characters = std::u32string;
constexpr char32_t kStrayByte = 0x110000;
constexpr char32_t kCarriageReturn = 13;
constexpr char32_t kLineFeed = 10;

// The valid UTF-8 character at bytes[at], with its length, as the standard
// defines one: a lead byte, continuation bytes, no overlong form, no
// surrogate, nothing above U+10FFFF.
std::optional<std::pair<char32_t, std::size_t>> Utf8Character(std::string_view bytes,
                                                              std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(bytes[at]);
  const std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
  if (length == 0 || at + length > bytes.size()) return std::nullopt;
  char32_t code_point = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(bytes[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code_point = code_point << 6 | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < kSmallest[length] || (code_point >= 0xD800 && code_point <= 0xDFFF) ||
      code_point > 0x10FFFF) {
    return std::nullopt;
  }
  return std::pair{code_point, length};
}

Characters Utf8Characters(std::string_view bytes) {
  Characters characters;
  for (std::size_t at = 0; at < bytes.size();) {
    const auto character = Utf8Character(bytes, at);
    characters += character ? character->first : kStrayByte + static_cast<std::uint8_t>(bytes[at]);
    at += character ? character->second : 1;
  }
  return characters;
}

// UTF-16 units as characters: a surrogate pair as its code point.
Characters Utf16Characters(std::u16string_view units) {
  Characters characters;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      characters += 0x10000 + ((units[i] - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else {
      characters += units[i];
    }
  }
  return characters;
}

std::u16string Utf16Units(const Characters& characters) {
  std::u16string units;
  for (const char32_t c : characters) {
    if (c < 0x10000) {
      units += static_cast<char16_t>(c);
    } else {
      units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return units;
}

// How the model reads a source and writes its output.
enum class Reading { Ansi, Utf8, Utf8WithMark, Utf16 };

struct ModelSource {
  Reading reading;
  Characters text;
};

// The source as the encoding rule reads it, or nothing when the engine must
// refuse it (UTF-16 with an odd byte count).
std::optional<ModelSource> Decoded(const std::string& file, EncodingRule rule) {
  const bool little = file.starts_with("\xFF\xFE");
  if (little || file.starts_with("\xFE\xFF")) {
    if (file.size() % 2 != 0) return std::nullopt;
    std::u16string units;
    for (std::size_t i = 2; i < file.size(); i += 2) {
      const auto first = static_cast<std::uint8_t>(file[i]);
      const auto second = static_cast<std::uint8_t>(file[i + 1]);
      units += static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
    }
    return ModelSource{Reading::Utf16, Utf16Characters(units)};
  }
  const Characters ansi(file.begin(), file.end());
  const auto bytes_of = [&ansi] {
    Characters bytes;
    for (const char32_t c : ansi) bytes += static_cast<std::uint8_t>(c);
    return bytes;
  };
  if (rule == EncodingRule::Ansi) return ModelSource{Reading::Ansi, bytes_of()};
  if (file.starts_with(kUtf8Mark)) {
    return ModelSource{Reading::Utf8WithMark, Utf8Characters(std::string_view(file).substr(3))};
  }
  const Characters utf8 = Utf8Characters(file);
  const bool valid =
      std::none_of(utf8.begin(), utf8.end(), [](char32_t c) { return c >= kStrayByte; });
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char32_t c) { return c < 0x80; });
  // What goes into ASCII is written in the platform's encoding.
  const bool ascii_as_ansi = ascii && kAsciiOutputEncoding == TextEncoding::Ansi;
  if (rule == EncodingRule::Utf8 || (valid && !ascii_as_ansi))
    return ModelSource{Reading::Utf8, utf8};
  return ModelSource{Reading::Ansi, bytes_of()};
}

// A text of the request as characters of the output, or nothing when the
// output cannot hold it.
std::optional<Characters> OutputCharacters(const std::u16string& text, Reading reading) {
  const Characters characters = Utf16Characters(text);
  if (std::any_of(characters.begin(), characters.end(),
                  [](char32_t c) { return c >= 0xD800 && c <= 0xDFFF; })) {
    return std::nullopt;  // half of a surrogate pair is no character
  }
  if (reading != Reading::Ansi) return characters;
  const std::optional<std::string> bytes = EncodeAnsiExactly(text);
  if (!bytes) return std::nullopt;
  Characters ansi;
  for (const char byte : *bytes) ansi += static_cast<std::uint8_t>(byte);
  return ansi;
}

Characters InsertAtMatches(Characters text, const Characters& insert, const Characters& pattern,
                           bool after) {
  if (pattern.empty()) return text;
  for (std::size_t at = text.find(pattern); at != Characters::npos; at = text.find(pattern, at)) {
    text.insert(after ? at + pattern.size() : at, insert);
    at += pattern.size() + insert.size();
  }
  return text;
}

// A line with Text after its first `position` characters; a UTF-16
// character of two units counts two, and a cut inside it moves behind it.
Characters WithTextAt(Characters line, const Characters& insert, std::uint64_t position,
                      bool utf16) {
  std::size_t cut = 0;
  for (std::uint64_t counted = 0; cut < line.size() && counted < position; ++cut) {
    counted += utf16 && line[cut] >= 0x10000 ? 2 : 1;
  }
  return line.insert(cut, insert);
}

// Lines that each keep their break (LineBreakRule::Any): LF, CR LF or a
// lone CR; a last line without a break only when it holds something.
std::vector<std::pair<Characters, Characters>> LinesWithBreaks(const Characters& text) {
  std::vector<std::pair<Characters, Characters>> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != kCarriageReturn && text[at] != kLineFeed) continue;
    const bool pair =
        text[at] == kCarriageReturn && at + 1 < text.size() && text[at + 1] == kLineFeed;
    lines.emplace_back(text.substr(start, at - start), text.substr(at, pair ? 2 : 1));
    at += pair ? 1 : 0;
    start = at + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start), Characters());
  return lines;
}

// What the edit makes of a whole text, and the CR LF after it when the
// line-break rule adds one.
Characters ModelEdit(Characters text, const Characters& insert, const Characters& pattern,
                     const EditRequest& request, bool utf16) {
  const Characters line_break = {kCarriageReturn, kLineFeed};
  const auto position = static_cast<std::uint64_t>(request.Position);
  if (request.Mode == LineEditMode::AfterCharacters ||
      request.Mode == LineEditMode::BeforeCharacters) {
    text = InsertAtMatches(text, insert, pattern, request.Mode == LineEditMode::AfterCharacters);
  } else if (request.LineBreaks == LineBreakRule::Any) {
    Characters result;
    for (const auto& [line, end] : LinesWithBreaks(text)) {
      switch (request.Mode) {
        case LineEditMode::EndOfLine:
          result += line + insert + end;
          break;
        case LineEditMode::BeginningOfLine:
          result += insert + line + end;
          break;
        default:
          result += WithTextAt(line, insert, position, utf16) + end;
      }
    }
    text = result;
  } else if (request.Mode == LineEditMode::EndOfLine) {
    for (std::size_t at = text.find(line_break); at != Characters::npos;
         at = text.find(line_break, at + insert.size() + 2)) {
      text.insert(at, insert);
    }
    text += insert;
  } else if (request.Mode == LineEditMode::BeginningOfLine) {
    for (std::size_t at = text.find(line_break); at != Characters::npos;
         at = text.find(line_break, at + 2 + insert.size())) {
      text.insert(at + 2, insert);
    }
    text = insert + text;
  } else {
    std::erase(text, kCarriageReturn);
    Characters result;
    std::size_t line_start = 0;
    for (;;) {
      const std::size_t line_end = std::min(text.find(kLineFeed, line_start), text.size());
      result += WithTextAt(text.substr(line_start, line_end - line_start), insert, position, utf16);
      if (line_end == text.size()) break;
      result += line_break;
      line_start = line_end + 1;
    }
    text = result;
  }
  return request.LineBreaks == LineBreakRule::CrLf ? text + line_break : text;
}

// The bytes of an output. ANSI and UTF-8 write their characters; a UTF-16
// source's output is ANSI, or UTF-16 little-endian with a byte-order mark
// when ANSI cannot hold it.
std::string Encoded(const Characters& output, Reading reading) {
  std::string bytes;
  switch (reading) {
    case Reading::Ansi:
      for (const char32_t c : output) bytes += static_cast<char>(c);
      return bytes;
    case Reading::Utf8WithMark:
    case Reading::Utf8:
      if (reading == Reading::Utf8WithMark) bytes = kUtf8Mark;
      for (const char32_t c : output) {
        bytes += c >= kStrayByte ? std::string(1, static_cast<char>(c - kStrayByte))
                                 : ToUtf8(Utf16Units(Characters(1, c)));
      }
      return bytes;
    case Reading::Utf16:
      break;
  }
  const std::u16string units = Utf16Units(output);
  if (std::optional<std::string> ansi = EncodeAnsiExactly(units)) return *ansi;
  bytes = "\xFF\xFE";
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

bool LooksForCharacters(const EditRequest& request) {
  return request.Mode == LineEditMode::AfterCharacters ||
         request.Mode == LineEditMode::BeforeCharacters;
}

// The engine's output for the source, or nothing when it must refuse it.
std::optional<std::string> ModelOutput(const std::string& file, const EditRequest& request) {
  const std::optional<ModelSource> source = Decoded(file, request.Encoding);
  if (!source) return std::nullopt;
  const bool looks_for_characters = LooksForCharacters(request);
  const std::optional<Characters> insert = OutputCharacters(request.Text, source->reading);
  const std::optional<Characters> pattern =
      looks_for_characters ? OutputCharacters(request.Characters, source->reading) : Characters();
  if (!insert || !pattern) return std::nullopt;
  const bool utf16 = source->reading == Reading::Utf16;
  const Characters edited = ModelEdit(source->text, *insert, *pattern, request, utf16);
  return Encoded(edited, source->reading);
}

[[noreturn]] void Mismatch(const char* what, const EditRequest& request) {
  std::fprintf(stderr, "%s (mode %d, encoding rule %d, line-break rule %d)\n", what,
               static_cast<int>(request.Mode), static_cast<int>(request.Encoding),
               static_cast<int>(request.LineBreaks));
  std::abort();
}

// The whole-text routine is the same edit fed one block: for an ANSI or
// UTF-16 source, whose text it takes unit for unit, it must agree with
// the model.
void CheckWholeTextEdit(const std::string& file, const EditRequest& request,
                        const std::optional<std::string>& expected) {
  const std::optional<ModelSource> source = Decoded(file, request.Encoding);
  if (!source || (source->reading != Reading::Ansi && source->reading != Reading::Utf16)) return;
  const std::u16string text =
      source->reading == Reading::Ansi ? DecodeAnsi(file) : Utf16Units(source->text);
  // UTF-8 holds every character: what it cannot hold is half of one.
  const bool refused =
      !OutputCharacters(request.Text, Reading::Utf8) ||
      (LooksForCharacters(request) && !OutputCharacters(request.Characters, Reading::Utf8));
  std::u16string edited;
  try {
    edited = EditText(text, request);
  } catch (const std::invalid_argument&) {
    if (!refused) Mismatch("EditText refused", request);
    return;
  }
  if (refused) Mismatch("EditText took half a character", request);
  if (!expected) return;  // the text cannot be written in ANSI
  if (request.LineBreaks == LineBreakRule::CrLf) edited += u"\r\n";
  const std::string bytes = source->reading == Reading::Ansi
                                ? EncodeAnsiExactly(edited).value_or("")
                                : Encoded(Utf16Characters(edited), Reading::Utf16);
  if (bytes != *expected) Mismatch("EditText differs", request);
}

// ---- the engine, on files in memory ---------------------------------------

// Hands out the file in pieces of 1 to max_piece bytes, sizes drawn from a
// generator with the given seed; read at an offset, from the seed and the
// offset.
class PieceInput : public InputFile, public OffsetReads {
 public:
  PieceInput(const std::string& file, std::uint32_t seed, std::size_t max_piece)
      : file_(file), seed_(seed), state_(seed | 1), max_piece_(max_piece) {}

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

  OffsetReads* offset_reads() override { return this; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    if (offset >= file_.size()) return 0;
    std::uint64_t mixed = (offset + 1) * 0x9E3779B97F4A7C15u ^ seed_;
    mixed ^= mixed >> 29;
    const std::size_t piece = 1 + mixed % max_piece_;
    const std::size_t count = std::min({buffer.size(), piece, file_.size() - offset});
    std::memcpy(buffer.data(), file_.data() + offset, count);
    return count;
  }

 private:
  const std::string& file_;
  const std::uint32_t seed_;
  std::uint32_t state_;
  std::size_t max_piece_;
  std::size_t read_ = 0;
};

class StringOutput : public OutputFile, public OffsetWrites {
 public:
  explicit StringOutput(std::optional<std::string>& committed) : committed_(committed) {}
  void Preallocate(std::uint64_t) override {}
  void Write(std::span<const char> bytes) override { written_.append(bytes.data(), bytes.size()); }
  OffsetWrites* offset_writes() override { return this; }
  void WriteAt(std::uint64_t offset, std::span<const char> bytes) override {
    if (written_.size() < offset + bytes.size()) written_.resize(offset + bytes.size());
    std::memcpy(written_.data() + offset, bytes.data(), bytes.size());
  }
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
  OutputCheck CheckOutput(const std::filesystem::path&) override {
    return {.replaces_a_file = output.has_value()};
  }

  std::optional<std::string> output;

 private:
  const std::string& file_;
  std::uint32_t seed_;
  std::size_t max_piece_;
};

}  // namespace
}  // namespace brindlewick

// An input is: the mode; flags (the source's kind as the rest of a division
// of the low four bits by 5; 0x10 the source drawn from the alphabet; 0x20
// a stray last byte; 0x40 reads of whole blocks; 0x80 a position past every
// line); the rules (the encoding rule as the rest of a division by 3, the
// line-break rule by the next bit of the quotient); the position unless
// 0x80; two bytes seeding the read sizes, which also choose the vector
// width of the scans (the low two bits) and the size of the pieces that
// several threads edit the file in (1 to 64 bytes, from bits 2 to 7); the
// largest read unless 0x40; the text's length and characters (alphabet
// indexes); the searched characters' length and characters; and the
// source. The file is edited whole and in pieces, each compared with the
// model.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brindlewick;
  Bytes bytes(data, size);
  EditRequest request;
  request.Mode = static_cast<LineEditMode>(bytes.Next() % 5 + 1);
  const std::uint8_t flags = bytes.Next();
  const auto kind = static_cast<SourceKind>((flags & 0x0F) % kSourceKinds);
  const std::uint8_t rules = bytes.Next();
  request.Encoding = static_cast<EncodingRule>(rules % 3);
  request.LineBreaks = rules / 3 % 2 == 0 ? LineBreakRule::CrLf : LineBreakRule::Any;
  // A position past every line now and then, else a short one.
  request.Position = flags & 0x80 ? 0x7FFFFFFF : bytes.Next() % 12;
  const std::uint32_t seed = bytes.Next() | bytes.Next() << 8;
  // Most reads hand out a few bytes; some whole blocks.
  const std::size_t max_piece = flags & 0x40 ? 1 << 18 : 1 + bytes.Next() % 64;
  request.Text = TextOf(bytes, bytes.Next() % 40);
  request.Characters = TextOf(bytes, bytes.Next() % 4);
  const std::string file = SourceFile(bytes, kind, flags & 0x10, flags & 0x20);

  const std::vector<VectorWidth> widths = AvailableVectorWidths();
  UseVectorWidth(widths[seed % 4 % widths.size()]);
  const std::optional<std::string> expected = ModelOutput(file, request);
  CheckWholeTextEdit(file, request, expected);
  static EditWorkers workers(3);
  const EditSharing one_piece{.workers = nullptr};
  const EditSharing pieces{
      .workers = &workers, .least_bytes = 0, .piece_bytes = 1 + (seed >> 2) % 64};
  for (const EditSharing& sharing : {one_piece, pieces}) {
    MemoryFileSystem files(file, seed, max_piece);
    try {
      EditFile("source", request, "output", files, sharing);
    } catch (const EditError&) {
      if (expected) Mismatch("the streamed edit refused the source", request);
      continue;
    }
    if (!expected) Mismatch("the streamed edit took what it must refuse", request);
    if (files.output != expected) {
      Mismatch(sharing.workers ? "the edit in pieces differs" : "the streamed edit differs",
               request);
    }
  }
  return 0;
}
