#ifndef BRINDLEWICK_ENGINE_EDIT_ERROR_H_
#define BRINDLEWICK_ENGINE_EDIT_ERROR_H_

#include <filesystem>
#include <stdexcept>
#include <string>

namespace brindlewick {

// The one failure the engine raises: reading, editing or writing one file
// went wrong. what() reads "<path>: <reason>", ready to show to a user.
class EditError : public std::runtime_error {
 public:
  EditError(const std::filesystem::path& path, const std::string& reason);

  const std::filesystem::path& path() const noexcept { return path_; }
  const std::string& reason() const noexcept { return reason_; }

 private:
  std::filesystem::path path_;
  std::string reason_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_EDIT_ERROR_H_
