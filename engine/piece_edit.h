#ifndef BRINDLEWICK_ENGINE_PIECE_EDIT_H_
#define BRINDLEWICK_ENGINE_PIECE_EDIT_H_

#include <cstddef>
#include <cstdint>

#include "engine/edit_request.h"
#include "engine/file_system.h"
#include "engine/source_reader.h"
#include "engine/text_encoding.h"

namespace brindlewick {

// Edits the text of source into output as StreamEdit does, to the same
// bytes, on the calling thread and `helpers` threads more at once: the
// text is cut into pieces of about piece_bytes, each beginning right after
// an LF and where no match of the characters crosses, and the output of
// each piece is written at its place as soon as every earlier piece's
// length is known. The encoding is decided for the whole file: a piece
// whose bytes disprove what the first block told starts the edit over
// where its output would otherwise differ. source.reads_anywhere() and
// output.offset_writes() are required; nothing must have been read from
// source past its first block, and it is rewound when the edit starts
// over (for those who follow its reading). Throws as StreamEdit does.
TextEncoding EditInPieces(SourceReader& source, const EditRequest& request, OutputFile& output,
                          std::uint64_t piece_bytes, std::size_t helpers);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_PIECE_EDIT_H_
