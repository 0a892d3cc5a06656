/*
 * Every routine here funnels into EditFile, which does the actual work; the other five only fill
 * an EditRequest for one LineEditMode and pass it on. EditFile optionally takes a worker slot,
 * opens the source through a SourceReader, and creates the output with the source's permissions.
 * It then streams the edit into the output, closes the source and finally commits the output. A
 * std::invalid_argument raised anywhere on that path is rethrown as an EditError naming the
 * source.
 */
#include "engine/line_operations.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/edit_error.h"
#include "engine/source_reader.h"
#include "engine/streamed_edit.h"

namespace brindlewick {

TextEncoding EditFile(const std::filesystem::path& source, const EditRequest& request,
                      const std::filesystem::path& output, FileSystem& files,
                      const EditSharing& sharing) {
  // The slot is taken only when sharing names workers, and it lives in this scope for the whole
  // edit, including when an exception leaves it.
  std::optional<EditWorkers::Slot> slot;
  if (sharing.workers) slot.emplace(*sharing.workers);
  try {
    SourceReader reader(files, source, request.Encoding);
    std::unique_ptr<OutputFile> out = files.CreateOutput(output, reader.permissions());
    const TextEncoding written = StreamEdit(reader, request, *out, sharing);
    // The source is closed before Commit, so it is no longer open when the output replaces it; the
    // output may be the source itself.
    reader.Close();
    out->Commit();
    return written;
  } catch (const std::invalid_argument& refused) {
    // Only std::invalid_argument is translated here; every other exception propagates unchanged.
    throw EditError(source, refused.what());
  }
}

void AppendToLineEnds(const std::filesystem::path& source, std::u16string_view text,
                      const std::filesystem::path& output, FileSystem& files) {
  // The position 0 and empty characters only fill out the request; these routines pass no sharing,
  // so EditFile gets its default.
  EditFile(source, {LineEditMode::EndOfLine, std::u16string(text), 0, {}}, output, files);
}

void PrependToLineStarts(const std::filesystem::path& source, std::u16string_view text,
                         const std::filesystem::path& output, FileSystem& files) {
  EditFile(source, {LineEditMode::BeginningOfLine, std::u16string(text), 0, {}}, output, files);
}

void InsertAtPosition(const std::filesystem::path& source, std::u16string_view text,
                      std::int32_t position, const std::filesystem::path& output,
                      FileSystem& files) {
  EditFile(source, {LineEditMode::AtPosition, std::u16string(text), position, {}}, output, files);
}

void InsertAfterCharacters(const std::filesystem::path& source, std::u16string_view text,
                           std::u16string_view characters, const std::filesystem::path& output,
                           FileSystem& files) {
  EditFile(source,
           {LineEditMode::AfterCharacters, std::u16string(text), 0, std::u16string(characters)},
           output, files);
}

void InsertBeforeCharacters(const std::filesystem::path& source, std::u16string_view text,
                            std::u16string_view characters, const std::filesystem::path& output,
                            FileSystem& files) {
  EditFile(source,
           {LineEditMode::BeforeCharacters, std::u16string(text), 0, std::u16string(characters)},
           output, files);
}

}  // namespace brindlewick
