#ifndef BRINDLEWICK_ENGINE_STREAMED_EDIT_H_
#define BRINDLEWICK_ENGINE_STREAMED_EDIT_H_

#include "engine/edit_request.h"
#include "engine/edit_workers.h"
#include "engine/file_system.h"
#include "engine/source_reader.h"
#include "engine/text_encoding.h"

namespace brindlewick {

// Edits the whole text of source into output, block by block, in the
// encoding that OutputEncodingOf the source's encoding gives (see
// WriteTextFile), followed by CR LF under LineBreakRule::CrLf. The output
// may start over: when a UTF-16 source turns out to need a UTF-16 output,
// and when more of a source shows an encoding other than its first bytes
// told and the output so far would differ. Answers the output's encoding;
// when it cannot change the output's bytes (the text and the characters
// are ASCII and the mode counts no characters), a source is not read
// through for it, and the answer follows its first block. Throws
// std::invalid_argument for a request the encoding refuses (NarrowUnitEdit
// and WideUnitEdit), and EditError when reading or writing fails. Does not
// commit output. A large file read and written at any offset may be
// edited in pieces on several threads, as sharing allows; the output is
// the same.
TextEncoding StreamEdit(SourceReader& source, const EditRequest& request, OutputFile& output,
                        const EditSharing& sharing = {});

// Whether StreamEdit may read source again from its start, for a reader
// that nothing has been read from past its first block: a UTF-16 source
// may need a UTF-16 output, and the encoding of another may still turn
// out otherwise where the request depends on it.
bool MayStartOver(const SourceReader& source, const EditRequest& request);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_STREAMED_EDIT_H_
