// Fuzz target: the text routines of the kernel take any bytes (player names,
// chat lines, table cells) without failing and keep their own invariants.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "core/utils/Utility.h"

namespace {
// A trap ends the process, so libFuzzer keeps the input that broke the rule.
void check(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // data[0] is read below, and size - 1 would wrap around for an empty input.
  if (size == 0) return 0;
  // The first byte picks a delimiter length; the rest is the text.
  const size_t delimLen = data[0] % 4;
  std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);
  // Clamped, since fewer bytes than asked may follow: the bytes 2, 'a', 'b', 'c' give the
  // delimiter "ab" and the text "c".
  const std::string_view delim = all.substr(0, std::min(delimLen, all.size()));
  const std::string_view text = all.substr(delim.size());

  namespace ut = core::utility;
  // The pieces may leave bytes of the text out but add none; a count of -1 must measure exactly
  // what they hold together.
  std::string joined;
  for (const auto& ch : ut::StringToTable(text)) joined += ch;
  check(joined.size() <= text.size());
  check(ut::GetUTFLenWithCount(text, -1) == joined.size());
  check(ut::GetUTFLenWithCount(text, static_cast<int64_t>(size % 7)) <= joined.size());
  const auto words = ut::GetStringWordNum(text);
  check(words.digits + words.letters <= words.chars);
  // From here to the delimiter block results are dropped: the calls only have to return, as an
  // exception would end the run.
  ut::GetMaxLenStrWithDot(text, static_cast<int64_t>(size % 5));
  ut::urlEncode(text);
  ut::format(text, "a", 1.5);
  ut::format_t(text, core::Value::table({{"a", "b"}}));
  core::Common::strArgSub(text, "x", 2);
  core::Common::stringInsert(text, "\n");
  core::Common::stripextension(text);
  core::Common::getExt(text);
  core::Common::getDir(text);

  if (!delim.empty()) {
    // split2 has to keep empty fields, or "a,,b" could not be rebuilt from its parts; split must
    // leave them out.
    const auto fields = core::text::split2(text, delim);
    std::string back;
    for (size_t i = 0; i < fields.size(); ++i) back += (i ? std::string(delim) : "") + fields[i];
    check(back == text);
    for (const auto& f : core::text::split(text, delim)) check(!f.empty());
    core::Common::split(text, delim, static_cast<int64_t>(size % 4));
  }
  try {
    // Refusing a text with a standard exception is allowed here; the time routines below stand
    // outside the try and may not throw.
    core::Color::parseStr(text);
  } catch (const std::exception&) {
  }
  core::Time::getTimeByString2(core::Value(std::string(text)));
  core::Time::CronStr2List(core::Value(std::string(text)), 59);
  return 0;
}
