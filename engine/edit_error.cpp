#include "engine/edit_error.h"

namespace brindlewick {

EditError::EditError(const std::filesystem::path& path, const std::string& reason)
    : std::runtime_error(path.string() + ": " + reason), path_(path), reason_(reason) {}

}  // namespace brindlewick
