#ifndef BRINDLEWICK_BATCH_EDIT_PREVIEW_H_
#define BRINDLEWICK_BATCH_EDIT_PREVIEW_H_

#include <cstddef>
#include <filesystem>
#include <string>

#include "batch/request_check.h"
#include "engine/text_file.h"

namespace brindlewick {

// How much of a source a preview reads at most.
inline constexpr std::size_t kPreviewExcerptBytes = std::size_t{64} * 1024;

// The two characters that enclose each inserted text in a preview's output.
// They stand for bytes of the ANSI code page that it leaves undefined, so
// every output encoding holds them and none changes for their sake.
inline constexpr char16_t kInsertedTextStart = u'\u008F';
inline constexpr char16_t kInsertedTextEnd = u'\u0090';

// What an edit would make of the start of a source, computed by the engine
// on an excerpt and written nowhere.
struct EditPreview {
  // How the source is read and how its output would be written, told by
  // the excerpt alone.
  TextEncoding source_encoding = TextEncoding::Ansi;
  TextEncoding output_encoding = TextEncoding::Ansi;
  // The excerpt is the whole source; otherwise its last line may be cut,
  // and the output's end is that of the excerpt, not of the file.
  bool whole_file = false;
  // The excerpt's text, and its edited text with every inserted text
  // between kInsertedTextStart and kInsertedTextEnd.
  std::u16string source;
  std::u16string output;
};

// Edits at most the first excerpt_bytes of source as a run with these
// fields would, reading the position with read_number. Throws EditError
// when the source cannot be read, and std::out_of_range when the position
// is no 32-bit whole number.
EditPreview PreviewEdit(const std::filesystem::path& source, const RequestFields& fields,
                        const NumberReader& read_number,
                        std::size_t excerpt_bytes = kPreviewExcerptBytes);

}  // namespace brindlewick

#endif  // BRINDLEWICK_BATCH_EDIT_PREVIEW_H_
