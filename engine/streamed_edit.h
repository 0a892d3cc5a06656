#ifndef BRINDLEWICK_ENGINE_STREAMED_EDIT_H_
#define BRINDLEWICK_ENGINE_STREAMED_EDIT_H_

#include "engine/edit_request.h"
#include "engine/file_system.h"
#include "engine/source_reader.h"

namespace brindlewick {

// Edits the whole text of source into output, block by block, followed by
// CR LF, in the encoding that WriteTextFile would choose. The output may
// be restarted once, when a UTF-16 source turns out to need a UTF-16
// output. Throws std::invalid_argument for a request EditText refuses,
// and EditError when reading or writing fails. Does not commit output.
void StreamEdit(SourceReader& source, const EditRequest& request, OutputFile& output);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_STREAMED_EDIT_H_
