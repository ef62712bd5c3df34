// The reader of the data-table files under res/config/. A table file is one
// brace literal of rows, e.g.
//
//   -- workbook: CfgItem
//   -- keys: id itemtype
//   {
//     [1101061] = { itemtype = 1101061, name = "...", price = 17.5, list = {1, 2} },
//   }
//
// Values are integers (64-bit, written without a fraction), reals (written
// with a fraction or an exponent), strings in double or single quotes, true,
// false and nested braces holding positional items, `name = value` fields and
// `[key] = value` fields, separated by commas or semicolons. `--` starts a
// comment to the end of the line. The file is only ever parsed, never run, and
// anything else is rejected with the table's name, the line and the column.
//
// Head lines before the literal may state the workbook a table was exported
// from and its key scheme:
//   -- keys: id [field]        rows by integer id, repeated in `field`
//   -- keys: group [field]     each key holds a dense list of rows 1..n
//   -- keys: list              a dense list of rows 1..n
//   -- keys: record            the table is one record
//   -- keys: repeated [field]  integer keys where several rows share one key
//                              k: the first row stays under k, the j-th
//                              further one goes to k * 1000000 + k + j - 1
// Only the repeated scheme changes how the rows are read: it is the one place
// where a key may be written more than once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/Value.h"
#include "platform/base/Error.h"

namespace core::tables {

enum class KeyScheme { Unstated, ById, ByGroup, List, Record, Repeated };

struct TableHead {
  std::string workbook;          // "" when the head names none
  KeyScheme scheme = KeyScheme::Unstated;
  std::string keyField;          // the field that repeats the key, if stated
};

struct ParsedTable {
  Value value;  // always a table
  TableHead head;
};

// A table file that could not be read. what() is "<name>:<line>:<column>: <reason>".
class TableSyntaxError : public platform::Error {
 public:
  TableSyntaxError(std::string table, int line, int column, std::string reason);
  const std::string& table() const { return table_; }
  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string table_;
  int line_;
  int column_;
  std::string reason_;
};

// Parses one table file. `name` only serves the error messages.
ParsedTable parseTable(std::string_view text, std::string_view name);

// The key under which the j-th further row (j >= 1) of key k is stored.
int64_t repeatedKey(int64_t k, int64_t j);
// The shared key k of a stored key of a repeated-key table, and the row's
// place j (0 for the first row). False for keys the arithmetic cannot give.
bool splitRepeatedKey(int64_t stored, int64_t& k, int64_t& j);

const char* schemeName(KeyScheme s);

}  // namespace core::tables
