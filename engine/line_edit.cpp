/*
 * Runs a whole content through the line transducer as one final block, so nothing is held back,
 * and collects the output in a string.
 */
#include "engine/line_edit.h"

#include "engine/output_sinks.h"
#include "engine/unit_edit.h"

namespace brindlewick {

std::u16string EditText(std::u16string_view content, const EditRequest& request) {
  const UnitEdit<char16_t> edit = WideUnitEdit(request);
  std::u16string result;
  // Room for the content, an eighth more, and one Text.
  result.reserve(content.size() + content.size() / 8 + edit.text.size());
  StringSink<char16_t> sink(result);
  LineTransducer<char16_t, StringSink<char16_t>>(edit, sink)
      .Feed(content.data(), content.size(), true);
  return result;
}

}  // namespace brindlewick
