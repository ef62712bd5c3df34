// Encoding helpers of the web client: URL encoding of one text and the form
// data of a map of arguments.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"

namespace core::Url {

// Percent-encodes every byte but ASCII letters, digits, space, "-", "_", "."
// and "~"; a line feed is first made a carriage return and line feed, and a
// space becomes "+".
std::string urlEncode(const std::string& str);
// A number is written in plain decimal first ("6", "6.5"); nil comes back nil.
core::Value urlEncode(const core::Value& v);

// Plain decimal text of a number: whole numbers without a point.
std::string numberText(double n);
// Text of an argument value: strings as they are, numbers in plain decimal.
std::string valueText(const core::Value& v);

// Request arguments: field name to value (a string or a number). A field
// whose value is nil is left out.
using Args = std::vector<std::pair<std::string, core::Value>>;

// "name=value&name=value", each side encoded; the empty map gives "".
std::string makeData(const Args& args);

// Decodes a form ("+" is a space, "%XX" a byte) into its pairs, in order.
// Malformed escapes are kept literally.
std::vector<std::pair<std::string, std::string>> parseData(const std::string& form);
std::string urlDecode(const std::string& str);

}  // namespace core::Url
