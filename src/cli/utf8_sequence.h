#pragma once

// UTF-8 as the runner's JSON reader and writer check it.

#include <cstddef>
#include <string_view>

namespace quandrel {

// The length of the UTF-8 sequence starting at text[i] (1 for ASCII), or 0
// when the bytes there are not one: a stray or cut-short sequence, an
// overlong form, a surrogate or a value above U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

}  // namespace quandrel
