/*
 * Checks the path from an argument list to a signed request body: values are encoded, joined as
 * name=value pairs, signed together with a time and a key, and the joined text is encoded once
 * more as the data field. The expected strings are spelled out in full because a digest changes
 * with a single differing byte.
 */
#include "core/utils/Url.h"

#include <gtest/gtest.h>

#include "core/utils/WebUtil.h"

using core::Value;
namespace Url = core::Url;

TEST(UrlTest, EncodesByteByByte) {
  // Multi-byte characters give one %XX per UTF-8 byte, and a lone line feed grows into %0D%0A
  // while a carriage return stays %0D.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a b", "a+b"},       {"+", "%2B"},         {"é", "%C3%A9"},        {"\n", "%0D%0A"},
      {"-_.~", "-_.~"},     {"AZaz09", "AZaz09"}, {"=&%#", "%3D%26%25%23"}, {"", ""},
      {"中", "%E4%B8%AD"}, {"\r", "%0D"},
  };
  for (const auto& c : cases) EXPECT_EQ(Url::urlEncode(c.in), c.out) << c.in;
  EXPECT_TRUE(Url::urlEncode(Value()).isNil());
  EXPECT_EQ(Url::urlEncode(Value(6.5)).asString(), "6.5");
  EXPECT_EQ(Url::urlEncode(Value(6.0)).asString(), "6");
}

TEST(UrlTest, FormDataSkipsMissingValuesAndRoundTrips) {
  Url::Args args = {{"a", Value("x y")}, {"gone", Value()}, {"n", Value(int64_t{42})}, {"r", Value(0.25)}};
  std::string form = Url::makeData(args);
  EXPECT_EQ(form, "a=x+y&n=42&r=0.25");
  EXPECT_EQ(Url::makeData({}), "");
  auto back = Url::parseData(form);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0], (std::pair<std::string, std::string>{"a", "x y"}));
  // Sequences that are not valid escapes, such as %zz or a % at the end, pass through unchanged.
  EXPECT_EQ(Url::urlDecode("%E4%B8%AD%zz%"), "中%zz%");
}

// A worked example computed independently of this code.
TEST(UrlTest, SignedBodyMatchesWorkedExample) {
  Url::Args args = {{"account_id", Value("abc")},
                    {"money", Value(6.5)},
                    {"name", Value("a b+é\n")},
                    {"level", Value(int64_t{6})}};
  EXPECT_EQ(Url::makeData(args), "account_id=abc&money=6.5&name=a+b%2B%C3%A9%0D%0A&level=6");
  EXPECT_EQ(core::WebUtil::signOf(Url::makeData(args), 1767225600, "stand-in-key"),
            "87dd26b1772cfe09a1a3f790c14cba7c");
  // The second encoding turns %2B into %252B and = into %3D. The digest equals the one above, so
  // it is taken over the form text before that step.
  EXPECT_EQ(core::WebUtil::makeUrlData(args, 1767225600, "stand-in-key"),
            "data=account_id%3Dabc%26money%3D6.5%26name%3Da%2Bb%252B%25C3%25A9%250D%250A%26level%3D6"
            "&time=1767225600&sign=87dd26b1772cfe09a1a3f790c14cba7c");
  // An empty map still carries all three fields; the digest covers time and key alone.
  EXPECT_EQ(core::WebUtil::makeUrlData({}, 1767225600, "stand-in-key"),
            "data=&time=1767225600&sign=0b3f0e06070f899a3b1fc26580e26ab4");
}
