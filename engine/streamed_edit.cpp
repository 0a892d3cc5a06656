#include "engine/streamed_edit.h"

#include <algorithm>

#include "engine/block_pump.h"
#include "engine/output_sinks.h"
#include "engine/piece_edit.h"
#include "engine/unit_edit.h"

namespace brindlewick {
namespace {

std::size_t ReadInto(SourceReader& source, char* out, std::size_t capacity) {
  return source.ReadBytes(out, capacity);
}

std::size_t ReadInto(SourceReader& source, char16_t* out, std::size_t capacity) {
  return source.ReadUnits(out, capacity);
}

// Feeds the whole source through the edit into sink (see PumpBlocks).
template <typename Unit, typename Sink, typename GoOn>
bool Pump(SourceReader& source, const UnitEdit<Unit>& edit, Sink& sink, GoOn go_on) {
  ReadBuffer<Unit> block(BlockUnits(edit));
  const auto read = [&source](Unit* out, std::size_t capacity) {
    return ReadInto(source, out, capacity);
  };
  return PumpBlocks(edit, sink, block, read, [&go_on](auto& transducer, const Unit*, std::size_t) {
    return go_on(transducer);
  });
}

// One pass over a source that is not UTF-16, edited as its encoding looks
// from the bytes read so far. When more bytes show another encoding, the
// pass goes on if the output so far is what that encoding gives too, and
// otherwise stops and answers false.
bool PumpNarrow(SourceReader& source, const EditRequest& request, ByteWriter& writer,
                TextEncoding& assumed) {
  assumed = source.encoding();
  const UnitEdit<char> edit = NarrowUnitEdit(request, assumed);
  if (assumed == TextEncoding::Utf8WithMark) {
    writer.Put(kUtf8ByteOrderMark.data(), kUtf8ByteOrderMark.size());
  }
  CharacterRule counting = edit.counting;
  return Pump(source, edit, writer, [&](LineTransducer<char, ByteWriter>& transducer) {
    const TextEncoding found = source.encoding();
    if (found == assumed) return true;
    const std::optional<CharacterRule> revised =
        CountingAfterRevision(request, edit, counting, found);
    if (!revised) return false;
    transducer.CountAs(*revised);
    counting = *revised;
    assumed = found;
    return true;
  });
}

TextEncoding StreamNarrow(SourceReader& source, const EditRequest& request, OutputFile& output) {
  if (EncodingMatters(request)) source.CheckEncodingToTheEnd();
  output.Preallocate(source.size());
  ByteWriter writer(output);
  TextEncoding assumed = source.encoding();
  while (!PumpNarrow(source, request, writer, assumed)) {
    writer.Discard();
    output.Restart();
    output.Preallocate(source.size());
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
  output.Preallocate(source.size() / 2);
  ByteWriter writer(output);
  TextEncoding written = TextEncoding::Ansi;
  try {
    AnsiEncoder ansi(writer);
    Pump(source, edit, ansi, go_on);
  } catch (const NeedsWideOutput&) {
    writer.Discard();
    output.Restart();
    output.Preallocate(source.size());
    source.Rewind();
    Utf16Encoder utf16(writer);
    utf16.PutByteOrderMark();
    Pump(source, edit, utf16, go_on);
    written = TextEncoding::Utf16LittleEndian;
  }
  writer.Flush();
  return written;
}

// Threads taken from workers, given back when this object ends.
class TakenWorkers {
 public:
  TakenWorkers(EditWorkers& workers, std::size_t wanted)
      : workers_(workers), count_(workers.TakeUpTo(wanted)) {}
  ~TakenWorkers() { workers_.Give(count_); }
  TakenWorkers(const TakenWorkers&) = delete;
  TakenWorkers& operator=(const TakenWorkers&) = delete;
  std::size_t count() const { return count_; }

 private:
  EditWorkers& workers_;
  std::size_t count_;
};

}  // namespace

TextEncoding StreamEdit(SourceReader& source, const EditRequest& request, OutputFile& output,
                        const EditSharing& sharing) {
  if (sharing.workers && source.size() >= std::max<std::uint64_t>(sharing.least_bytes, 1) &&
      source.reads_anywhere() && output.offset_writes()) {
    const std::uint64_t pieces = source.size() / std::max<std::uint64_t>(sharing.piece_bytes, 1);
    const TakenWorkers helpers(*sharing.workers,
                               static_cast<std::size_t>(std::max<std::uint64_t>(pieces, 1) - 1));
    if (helpers.count() > 0) {
      return EditInPieces(source, request, output, sharing.piece_bytes, helpers.count());
    }
  }
  if (IsUtf16(source.encoding())) return StreamUtf16(source, request, output);
  return StreamNarrow(source, request, output);
}

bool MayStartOver(const SourceReader& source, const EditRequest& request) {
  return IsUtf16(source.encoding()) || (EncodingMatters(request) && !source.encoding_settled());
}

}  // namespace brindlewick
