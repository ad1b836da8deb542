#pragma once
// UTF-16 units of a UTF-8 text, and back: the objective panel types one 16-bit unit per frame.
#include <string>
#include <string_view>

namespace level {

/// The UTF-16 units of a UTF-8 text; each malformed byte sequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
/// UTF-8 of UTF-16 units; a high surrogate whose partner is still to come (the last unit) is left out,
/// any other unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

}  // namespace level
