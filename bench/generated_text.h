#ifndef BRINDLEWICK_BENCH_GENERATED_TEXT_H_
#define BRINDLEWICK_BENCH_GENERATED_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace brindlewick {

// How much text every benchmark edits, in bytes of its encoding.
inline constexpr std::size_t kBenchTextBytes = std::size_t{64} << 20;

// Words, digits and punctuation with a comma every forty characters or
// so; every character has an ANSI byte.
inline constexpr std::u16string_view kLatinAlphabet =
    u"abcdefghijklmnopqrstuvwxyz\u00e9ABCDEF0123456789      ,.;";

// The same with Greek letters mixed in, which ANSI cannot hold.
inline constexpr std::u16string_view kGreekAlphabet =
    u"abcdefghijklmnopqrstuvwxyz\u00e9\u03b1\u03b2\u03b3\u03b4\u03bb\u03c0\u03a9"
    u"0123456789      ,.;";

// Greek words: Greek letters, with spaces, a few digits and punctuation.
inline constexpr std::u16string_view kGreekTextAlphabet =
    u"\u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9\u03ba\u03bb\u03bc"
    u"\u03bd\u03be\u03bf\u03c0\u03c1\u03c3\u03c2\u03c4\u03c5\u03c6\u03c7\u03c8"
    u"\u03c9\u03ac\u03ad\u03ae\u03af\u03cc\u03cd\u03ce\u0391\u0392\u0393\u0394"
    u"0123      ,.;";

// length characters of CR LF lines, each 60 to 100 characters long before
// its line break, drawn from alphabet by a generator with a fixed seed, so
// that every run edits the same text. The last line is cut wherever the
// length runs out.
std::u16string GenerateLines(std::size_t length, std::u16string_view alphabet);

}  // namespace brindlewick

#endif  // BRINDLEWICK_BENCH_GENERATED_TEXT_H_
