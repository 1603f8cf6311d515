/*
 * Converts UTF-8 to 16-bit codes one scalar value at a time. DecodeOne reads a lead byte and its
 * continuation bytes. It rejects truncated, overlong, surrogate and out-of-range sequences.
 * TypedTextToCodes appends one code or a surrogate pair for each value.
 */
#include "input/text_codes.h"

#include <cstdint>

namespace vva {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one scalar value starting at text[i] and advances i past it; a
// malformed sequence yields U+FFFD and consumes one byte.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<std::uint8_t>(text[i]);
  int length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  // The lead byte's top bits give the sequence length, and the bits left over start the value.
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    // For C3 A9, value starts at 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    // A lone continuation byte (10xxxxxx) or a byte from F8 up.
    ++i;
    return kReplacement;
  }
  // The caller keeps i below size, so this cannot wrap.
  if (text.size() - i < static_cast<std::size_t>(length)) {
    ++i;
    return kReplacement;
  }
  for (int j = 1; j < length; ++j) {
    const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(j)]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the offending byte is decoded afresh on the next call.
      ++i;
      return kReplacement;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // C0 80 decodes to 0, below 0x80, so it is rejected as overlong.
  const bool overlong = value < smallest;
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (overlong || surrogate || value > 0x10FFFF) {
    ++i;
    return kReplacement;
  }
  i += static_cast<std::size_t>(length);
  return value;
}

}  // namespace

std::u16string TypedTextToCodes(std::string_view utf8) {
  std::u16string codes;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = DecodeOne(utf8, i);
    if (c < 0x10000) {
      codes.push_back(static_cast<char16_t>(c));
    } else {
      // U+1F600 gives v = 0xF600, so the pair is 0xD83D then 0xDE00.
      const char32_t v = c - 0x10000;
      codes.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      codes.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
  }
  return codes;
}

}  // namespace vva
