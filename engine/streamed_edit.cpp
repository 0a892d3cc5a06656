#include "engine/streamed_edit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/line_transducer.h"
#include "engine/output_sinks.h"
#include "engine/unit_edit.h"

namespace brindlewick {
namespace {

constexpr std::size_t kInputBlockBytes = 1 << 17;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Room for a number of units to read a file's blocks into, starting a
// cache line past a page boundary. The kernel copies the page cache's
// page-aligned data into it, and on x86 processors a copy between the same
// offsets of two pages is slower (loads wait for stores to the same offset
// of another page): mode 1 on 64 MiB took 45 ms of processor time with a
// page-aligned buffer, 33 ms with this one, its reads three times longer.
template <typename Unit>
class ReadBuffer {
 public:
  explicit ReadBuffer(std::size_t count)
      : storage_(std::make_unique_for_overwrite<char[]>(count * sizeof(Unit) + kPage + kCacheLine)) {}

  Unit* get() const { return units_; }

 private:
  static constexpr std::size_t kPage = 4096;
  static constexpr std::size_t kCacheLine = 64;
  std::unique_ptr<char[]> storage_;
  Unit* units_ = reinterpret_cast<Unit*>(
      storage_.get() + (kPage - reinterpret_cast<std::uintptr_t>(storage_.get()) % kPage) + kCacheLine);
};

std::size_t ReadInto(SourceReader& source, char* out, std::size_t capacity) {
  return source.ReadBytes(out, capacity);
}

std::size_t ReadInto(SourceReader& source, char16_t* out, std::size_t capacity) {
  return source.ReadUnits(out, capacity);
}

// Feeds the whole source through the edit into sink, then ends the output
// with CR LF under LineBreakRule::CrLf. Units that the edit leaves over at
// the end of a block lead the next one. After every read, go_on(transducer)
// tells whether to go on; when it answers false, Pump stops at once and
// answers false.
template <typename Unit, typename Sink, typename GoOn>
bool Pump(SourceReader& source, const UnitEdit<Unit>& edit, Sink& sink, GoOn go_on) {
  const std::size_t capacity = std::max(kInputBlockBytes / sizeof(Unit), 2 * edit.characters.size());
  const ReadBuffer<Unit> block(capacity);
  LineTransducer<Unit, Sink> transducer(edit, sink);
  std::size_t held = 0;
  for (;;) {
    const std::size_t got = ReadInto(source, block.get() + held, capacity - held);
    if (!go_on(transducer)) return false;
    const std::size_t available = held + got;
    const std::size_t used = transducer.Feed(block.get(), available, got == 0);
    if (got == 0) break;
    held = available - used;
    std::memmove(block.get(), block.get() + used, held * sizeof(Unit));
  }
  static constexpr Unit kLineBreak[2] = {13, 10};
  if (edit.line_breaks == LineBreakRule::CrLf) sink.Put(kLineBreak, 2);
  return true;
}

bool IsAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; });
}

// Whether a narrow source's encoding can change its output beyond what
// its first block tells: what is inserted or looked for is written in it,
// and AtPosition counts its characters.
bool EncodingMatters(const EditRequest& request) {
  const bool looks_for_characters = request.Mode == LineEditMode::AfterCharacters ||
                                    request.Mode == LineEditMode::BeforeCharacters;
  return request.Mode == LineEditMode::AtPosition || !IsAscii(request.Text) ||
         (looks_for_characters && !IsAscii(request.Characters));
}

// One pass over a source that is not UTF-16, edited as its encoding looks
// from the bytes read so far. When more bytes show another encoding, the
// pass goes on if the output so far is what that encoding gives too, and
// otherwise stops and answers false.
bool PumpNarrow(SourceReader& source, const EditRequest& request, ByteWriter& writer,
                TextEncoding& assumed) {
  assumed = source.encoding();
  const UnitEdit<char> edit = NarrowUnitEdit(request, assumed);
  if (assumed == TextEncoding::Utf8WithMark) writer.Put(kUtf8Mark.data(), kUtf8Mark.size());
  CharacterRule counting = edit.counting;
  return Pump(source, edit, writer, [&](LineTransducer<char, ByteWriter>& transducer) {
    const TextEncoding found = source.encoding();
    if (found == assumed) return true;
    const UnitEdit<char> revised = NarrowUnitEdit(request, found);
    // Until a byte above 127 came, every character counted was one byte.
    const bool same_count = request.Mode != LineEditMode::AtPosition ||
                            revised.counting == counting || counting == CharacterRule::AsciiSoFar;
    if (revised.text != edit.text || revised.characters != edit.characters || !same_count) {
      return false;
    }
    transducer.CountAs(revised.counting);
    counting = revised.counting;
    assumed = found;
    return true;
  });
}

TextEncoding StreamNarrow(SourceReader& source, const EditRequest& request, OutputFile& output) {
  if (EncodingMatters(request)) source.CheckEncodingToTheEnd();
  output.Reserve(source.size());
  ByteWriter writer(output);
  TextEncoding assumed = source.encoding();
  while (!PumpNarrow(source, request, writer, assumed)) {
    writer.Discard();
    output.Restart();
    output.Reserve(source.size());
    source.Rewind();
  }
  writer.Flush();
  return OutputEncodingOf(assumed);
}

// A UTF-16 source is written as ANSI until a character turns up that ANSI
// cannot hold; then the output starts over as UTF-16.
TextEncoding StreamUtf16(SourceReader& source, const EditRequest& request, OutputFile& output) {
  const UnitEdit<char16_t> edit = WideUnitEdit(request);
  const auto go_on = [](const auto&) { return true; };
  output.Reserve(source.size() / 2);
  ByteWriter writer(output);
  TextEncoding written = TextEncoding::Ansi;
  try {
    AnsiEncoder ansi(writer);
    Pump(source, edit, ansi, go_on);
  } catch (const NeedsWideOutput&) {
    writer.Discard();
    output.Restart();
    output.Reserve(source.size());
    source.Rewind();
    Utf16Encoder utf16(writer);
    utf16.PutByteOrderMark();
    Pump(source, edit, utf16, go_on);
    written = TextEncoding::Utf16LittleEndian;
  }
  writer.Flush();
  return written;
}

}  // namespace

TextEncoding StreamEdit(SourceReader& source, const EditRequest& request, OutputFile& output) {
  if (IsUtf16(source.encoding())) return StreamUtf16(source, request, output);
  return StreamNarrow(source, request, output);
}

bool MayStartOver(const SourceReader& source, const EditRequest& request) {
  return IsUtf16(source.encoding()) || (EncodingMatters(request) && !source.encoding_settled());
}

}  // namespace brindlewick
