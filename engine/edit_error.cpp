/*
 * Builds the message from the path in UTF-8 and the reason, and keeps both.
 */
#include "engine/edit_error.h"

#include "engine/utf8_path.h"

namespace brindlewick {

EditError::EditError(const std::filesystem::path& path, const std::string& reason)
    : std::runtime_error(Utf8OfPath(path) + ": " + reason), path_(path), reason_(reason) {}

}  // namespace brindlewick
