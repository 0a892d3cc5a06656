#ifndef BRINDLEWICK_ENGINE_LINE_OPERATIONS_H_
#define BRINDLEWICK_ENGINE_LINE_OPERATIONS_H_

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/edit_request.h"
#include "engine/edit_workers.h"
#include "engine/file_system.h"
#include "engine/text_encoding.h"

namespace brindlewick {

// Each routine reads source, edits its text as EditText (line_edit.h) says,
// and writes the result followed by CR LF to output, with the encoding rule
// of WriteTextFile. The file is streamed: memory stays small whatever its
// size. output may be source itself. A new output gets the permission bits
// of its source (less the umask); a replaced one keeps its own. For a
// source that is not UTF-16, positions count its characters: ANSI bytes,
// or UTF-8 characters (a byte that begins none counts as one); no
// character is ever cut.
//
// Throws EditError, naming the file, when the source is missing or cannot
// be read, the output cannot be written, the position is negative, or the
// output's encoding cannot hold the text or the characters (the reason
// names the character). On any failure output is left exactly as it was
// and no partial file remains.

// Also answers the encoding the output was written in (see StreamEdit).
// The calling thread holds one of sharing's workers while it edits (see
// EditWorkers), and a large file is shared with more of them where they
// are free. Safe to call from several threads at once, for different
// outputs.
TextEncoding EditFile(const std::filesystem::path& source, const EditRequest& request,
                      const std::filesystem::path& output, FileSystem& files,
                      const EditSharing& sharing = {});

void AppendToLineEnds(const std::filesystem::path& source, std::u16string_view text,
                      const std::filesystem::path& output, FileSystem& files);
void PrependToLineStarts(const std::filesystem::path& source, std::u16string_view text,
                         const std::filesystem::path& output, FileSystem& files);
void InsertAtPosition(const std::filesystem::path& source, std::u16string_view text,
                      std::int32_t position, const std::filesystem::path& output,
                      FileSystem& files);
void InsertAfterCharacters(const std::filesystem::path& source, std::u16string_view text,
                           std::u16string_view characters, const std::filesystem::path& output,
                           FileSystem& files);
void InsertBeforeCharacters(const std::filesystem::path& source, std::u16string_view text,
                            std::u16string_view characters, const std::filesystem::path& output,
                            FileSystem& files);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_LINE_OPERATIONS_H_
