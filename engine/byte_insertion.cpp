#include "engine/byte_insertion.h"

namespace brindlewick {

// The sinks of the engine that offer room at their end, compiled here once.
template std::size_t ByteInsertion::Put(const char*, std::size_t, ByteWriter&) const;
template std::size_t ByteInsertion::Put(const char*, std::size_t, StringSink<char>&) const;

}  // namespace brindlewick
