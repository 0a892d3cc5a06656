#include "cli/standard_filter.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/checked_sources.h"
#include "cli/exit_status.h"
#include "cli/held_output.h"
#include "cli/replayable_input.h"
#include "cli/standard_streams.h"
#include "engine/edit_error.h"
#include "engine/source_reader.h"
#include "engine/streamed_edit.h"

namespace brindlewick {
namespace {

constexpr char kStandardInput[] = "standard input";

// Standard input as the one source and standard output as the one output.
// Standard input is kept to be read again until StopKeepingInput, and an
// output started meanwhile is held back until it is complete: an output
// that may start over reads its input again (StreamEdit).
class StandardStreams : public FileSystem {
 public:
  // Hands out standard input, once.
  std::unique_ptr<InputFile> OpenInput(const std::filesystem::path& path) override {
    if (!input_) throw EditError(path, "it can be read only once");
    return std::move(input_);
  }

  std::unique_ptr<OutputFile> CreateOutput(const std::filesystem::path&,
                                           std::filesystem::perms) override {
    if (!keeping_input_) return OpenStandardOutput();
    return std::make_unique<HeldOutput>(OpenStandardOutput());
  }

  // Standard output takes any output; it is no file that one replaces.
  OutputCheck CheckOutput(const std::filesystem::path&) override { return {}; }

  // For a source that is read only once; must come while it is open.
  void StopKeepingInput() {
    kept_input_.StopKeeping();
    keeping_input_ = false;
  }

 private:
  std::unique_ptr<ReplayableInput> input_ = std::make_unique<ReplayableInput>(OpenStandardInput());
  ReplayableInput& kept_input_ = *input_;
  bool keeping_input_ = true;
};

void Filter(const EditRequest& request) {
  StandardStreams streams;
  SourceReader reader(streams, kStandardInput, request.Encoding);
  if (!MayStartOver(reader, request)) streams.StopKeepingInput();
  const std::unique_ptr<OutputFile> output =
      streams.CreateOutput("standard output", reader.permissions());
  try {
    StreamEdit(reader, request, *output);
  } catch (const std::invalid_argument& refused) {
    throw EditError(kStandardInput, refused.what());
  }
  output->Commit();
}

}  // namespace

int FilterStandardStreams(const RequestFields& fields, std::ostream& err) {
  if (const std::optional<std::string> refusal = RequestRefusal(fields, 1, true)) {
    err << *refusal << '\n';
    return kExitRefused;
  }
  if (StandardInputIsOutput()) {
    err << "standard input: it is the file standard output writes to, so the edit would read "
           "its own output\n";
    return kExitRefused;
  }
  try {
    Filter(MakeEditRequest(fields));
  } catch (const EditError& error) {
    err << error.what() << '\n';
    return kExitSomeFailed;
  }
  return kExitSuccess;
}

}  // namespace brindlewick
