#include "engine/streamed_edit.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/line_transducer.h"
#include "engine/output_sinks.h"
#include "engine/unit_edit.h"

namespace brindlewick {
namespace {

constexpr std::size_t kInputBlockBytes = 1 << 17;

std::size_t ReadInto(SourceReader& source, char* out, std::size_t capacity) {
  return source.ReadBytes(out, capacity);
}

std::size_t ReadInto(SourceReader& source, char16_t* out, std::size_t capacity) {
  return source.ReadUnits(out, capacity);
}

// Feeds the whole source through the edit into sink, then ends the output
// with CR LF. Units that the edit leaves over at the end of a block lead
// the next one.
template <typename Unit, typename Sink>
void Pump(SourceReader& source, const UnitEdit<Unit>& edit, Sink& sink) {
  const std::size_t capacity = std::max(kInputBlockBytes / sizeof(Unit), 2 * edit.characters.size());
  const std::unique_ptr<Unit[]> block = std::make_unique_for_overwrite<Unit[]>(capacity);
  LineTransducer<Unit, Sink> transducer(edit, sink);
  std::size_t held = 0;
  for (;;) {
    const std::size_t got = ReadInto(source, block.get() + held, capacity - held);
    const std::size_t available = held + got;
    const std::size_t used = transducer.Feed(block.get(), available, got == 0);
    if (got == 0) break;
    held = available - used;
    std::memmove(block.get(), block.get() + used, held * sizeof(Unit));
  }
  static constexpr Unit kLineBreak[2] = {13, 10};
  sink.Put(kLineBreak, 2);
}

void StreamAnsi(SourceReader& source, const EditRequest& request, OutputFile& output) {
  output.Reserve(source.size());
  ByteWriter writer(output);
  Pump(source, AnsiUnitEdit(request), writer);
  writer.Flush();
}

// A UTF-16 source is written as ANSI until a character turns up that ANSI
// cannot hold; then the output starts over as UTF-16.
void StreamUtf16(SourceReader& source, const EditRequest& request, OutputFile& output) {
  const UnitEdit<char16_t> edit = WideUnitEdit(request);
  output.Reserve(source.size() / 2);
  ByteWriter writer(output);
  try {
    AnsiEncoder ansi(writer, /*strict=*/true);
    Pump(source, edit, ansi);
  } catch (const NeedsWideOutput&) {
    writer.Discard();
    output.Restart();
    output.Reserve(source.size());
    source.Rewind();
    Utf16Encoder utf16(writer);
    utf16.PutByteOrderMark();
    Pump(source, edit, utf16);
  }
  writer.Flush();
}

}  // namespace

void StreamEdit(SourceReader& source, const EditRequest& request, OutputFile& output) {
  if (source.encoding() == TextEncoding::Ansi) {
    StreamAnsi(source, request, output);
  } else {
    StreamUtf16(source, request, output);
  }
}

}  // namespace brindlewick
