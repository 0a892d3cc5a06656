#ifndef BRINDLEWICK_ENGINE_PLATFORM_H_
#define BRINDLEWICK_ENGINE_PLATFORM_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace brindlewick {

// The conventions in which the platforms differ, said once for the code
// that every platform shares. Such code asks these names instead of the
// compiler's own platform macros, so both platforms' branches are compiled
// everywhere; what only one system has stays in its own files (posix_*,
// windows_*), which the build picks.

// True when built for Windows.
#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

// The unit of a path's text as the system holds it: a UTF-16 unit (wchar_t)
// on Windows, a byte elsewhere, where a name is bytes that need not be UTF-8.
using NativeChar = std::filesystem::path::value_type;
using NativeText = std::filesystem::path::string_type;
using NativeTextView = std::basic_string_view<NativeChar>;

// The separator the system writes between the names of a path.
inline constexpr NativeChar kNativeSeparator = std::filesystem::path::preferred_separator;

// The characters that end a name in a path: "/" everywhere; on Windows the
// backslash too, and the colon after a drive letter ("C:name.csv" names
// "name.csv" in drive C's working folder).
inline constexpr NativeChar kNameEndsOnWindows[] = {'/', '\\', ':'};
inline constexpr NativeTextView kNameEnds(kNameEndsOnWindows, kWindows ? 3 : 1);

// How many separators a path that starts with them keeps at its start: two
// on Windows, where they begin a network share's name, one elsewhere, where
// any run of them is the root.
inline constexpr std::size_t kLeadingSeparatorsKept = kWindows ? 2 : 1;

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_PLATFORM_H_
