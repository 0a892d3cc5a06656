#ifndef BRINDLEWICK_CLI_STANDARD_FILTER_H_
#define BRINDLEWICK_CLI_STANDARD_FILTER_H_

#include <ostream>

#include "batch/request_check.h"

namespace brindlewick {

// Edits standard input into standard output with the request the fields
// make, exactly as a run edits a file into its output: the same encodings
// and line breaks, byte for byte. The text streams through in blocks, so
// memory stays bounded however long it is. A UTF-16 text goes out only
// once it is complete, since its output's encoding shows only at its end;
// what does not fit in memory meanwhile waits in temporary files.
// Returns the exit status. A refused request (RequestRefusal) prints its
// message to err, and so do standard input and output that are one file; a failure prints
// "<stream>: <reason>", and what already went out to standard output stays there.
int FilterStandardStreams(const RequestFields& fields, std::ostream& err);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_STANDARD_FILTER_H_
