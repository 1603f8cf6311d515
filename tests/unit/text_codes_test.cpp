#include "input/text_codes.h"

#include <gtest/gtest.h>

namespace vva {
namespace {

TEST(TypedTextToCodes, DecodesUtf8IntoUtf16Units) {
  struct Case {
    std::string utf8;
    std::u16string codes;
  };
  const Case cases[] = {
      {"", u""},
      {"+-*/,. ", u"+-*/,. "},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"\x80", u"\uFFFD"},                                // stray continuation byte
      {"\xC3", u"\uFFFD"},                                // truncated sequence
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong "/" must not become "/"
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xE2\x82+", u"\uFFFD\uFFFD+"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(TypedTextToCodes(c.utf8), c.codes);
}

}  // namespace
}  // namespace vva
