#include "tools/tablecheck/TableCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "core/managers/TableParser.h"
#include "tools/tablecheck/FamilyReferences.h"

namespace tablecheck {

namespace {

using core::Key;
using core::Value;
using core::tables::KeyScheme;

struct Loaded {
  Value table;
  core::tables::TableHead head;
};

// Fields that hold attribute ids, wherever they stand in a row.
const char* const kAttributeFields[] = {"attribute_id", "user_attribute_id", "hero_attribute_id", "super_attr_id"};

// Fields that name a row of another table, when that table ships.
struct Reference {
  const char* table;  // "" for every table
  const char* field;
  const char* target;
};
const Reference kReferences[] = {
    {"", "req_item_type", "ItemTypeData"},
    {"ItemTypeData", "bottom_id", "BottomData"},
};

bool plainName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

class Checker {
 public:
  explicit Checker(Report& report) : report_(report) {}

  void load(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    if (ec) {
      problem("(folder)", "cannot read " + folder.string() + ": " + ec.message());
      return;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      std::string name = file.stem().string();
      ++report_.tables;
      if (!plainName(name)) {
        problem(name, "the file name is not a plain table name");
        continue;
      }
      std::ifstream in(file, std::ios::binary);
      std::stringstream buf;
      buf << in.rdbuf();
      try {
        auto parsed = core::tables::parseTable(buf.str(), "config/" + name);
        tables_.emplace(name, Loaded{std::move(parsed.value), std::move(parsed.head)});
      } catch (const std::exception& e) {
        problem(name, e.what());
      }
    }
  }

  void run() {
    for (const char* required : {"ItemBaseData", "AttributeBaseData"})
      if (!tables_.count(required)) problem(required, "the default record is missing");
    for (const auto& [name, t] : tables_) {
      checkScheme(name, t);
      if (name.rfind("AttributeData", 0) == 0 && name != "AttributeBaseData") checkAttributeTable(name, t);
      checkReferences(name, t.table);
    }
    checkFamilyReferences(
        [&](const std::string& name) {
          auto it = tables_.find(name);
          return it == tables_.end() ? Value() : it->second.table;
        },
        [&](const std::string& table, const std::string& message) { problem(table, message); });
  }

 private:
  void problem(const std::string& table, const std::string& message) { report_.problems.push_back({table, message}); }

  static bool repeats(const Value& row, const std::string& field, int64_t key) {
    Value v = row.get(field);
    return v.isNumber() && v.asNumber() == static_cast<double>(key);
  }

  void checkScheme(const std::string& name, const Loaded& t) {
    auto table = t.table.asTable();
    const std::string& field = t.head.keyField;
    switch (t.head.scheme) {
      case KeyScheme::Unstated:
        problem(name, "the head states no key scheme");
        return;
      case KeyScheme::Record:
        for (const auto& [k, v] : table->fields())
          if (!k.isString()) problem(name, "a record has the non-name key " + k.toString());
        if (table->size() > 0) problem(name, "a record has positional items");
        return;
      case KeyScheme::List:
        if (!table->fields().empty()) problem(name, "a dense list has keys beyond 1.." + std::to_string(table->size()));
        {
          // A dense list holds rows, or only texts (lists of lines such as tip texts).
          bool texts = table->size() > 0;
          for (size_t i = 0; i < table->size(); ++i) texts = texts && table->items()[i].isString();
          if (texts) return;
        }
        for (size_t i = 0; i < table->size(); ++i)
          if (!table->items()[i].isTable()) problem(name, "item " + std::to_string(i + 1) + " is not a row");
        return;
      case KeyScheme::ById:
      case KeyScheme::ByGroup:
      case KeyScheme::Repeated:
        break;
    }
    table->forEach([&](const Key& k, const Value& v) {
      const std::string where = "key " + k.toString();
      if (!k.isInt()) {
        problem(name, where + ": keys of this table are integers");
        return;
      }
      // A table by id without a key field may map ids to plain values (texts).
      if (!v.isTable()) {
        if (t.head.scheme != KeyScheme::ById || !field.empty()) problem(name, where + ": not a row");
        return;
      }
      const int64_t key = k.asInt();
      if (t.head.scheme == KeyScheme::ById) {
        if (!field.empty() && !repeats(v, field, key)) problem(name, where + ": the row's " + field + " is not its key");
      } else if (t.head.scheme == KeyScheme::ByGroup) {
        auto group = v.asTable();
        if (!group->fields().empty() || group->size() == 0) {
          problem(name, where + ": a group must be a dense list of rows 1..n");
          return;
        }
        for (size_t i = 0; i < group->size(); ++i) {
          const Value& row = group->items()[i];
          if (!row.isTable()) problem(name, where + ", item " + std::to_string(i + 1) + ": not a row");
          else if (!field.empty() && !repeats(row, field, key))
            problem(name, where + ", item " + std::to_string(i + 1) + ": the row's " + field + " is not the group");
        }
      } else {
        int64_t shared = 0, place = 0;
        bool plain = !field.empty() && repeats(v, field, key);
        if (!plain && !field.empty() &&
            !(core::tables::splitRepeatedKey(key, shared, place) && place > 0 && repeats(v, field, shared)))
          problem(name, where + ": neither the key nor its shared key is the row's " + field);
      }
    });
  }

  void checkAttributeTable(const std::string& name, const Loaded& t) {
    const std::string number = name.substr(std::string("AttributeData").size());
    if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      problem(name, "an attribute table is named AttributeData<number>");
      return;
    }
    const int64_t tableNumber = std::stoll(number);
    t.table.asTable()->forEach([&](const Key& k, const Value& v) {
      if (!k.isInt() || k.asInt() / 10000000 != tableNumber) {
        problem(name, "key " + k.toString() + " belongs to another attribute table");
        return;
      }
      v.asTable()->forEach([&](const Key& f, const Value& x) {
        if (!f.isString() || !x.isInt()) problem(name, "key " + k.toString() + ": field " + f.toString() + " is not a whole number");
      });
    });
  }

  bool attributeRowExists(int64_t id) const {
    auto it = tables_.find("AttributeData" + std::to_string(id / 10000000));
    return it != tables_.end() && it->second.table.get(id).isTable();
  }

  // Resolves directly or, with the profession filled in, for every profession.
  bool attributeResolves(int64_t id) const {
    if (attributeRowExists(id)) return true;
    for (int64_t p : {1, 2, 4}) {
      bool any = false;
      for (int64_t c : {id + p * 1000, id + p * 10000, id + p}) any = any || attributeRowExists(c);
      if (!any) return false;
    }
    return true;
  }

  void checkReferences(const std::string& name, const Value& table) {
    std::function<void(const Value&, const std::string&)> walk = [&](const Value& v, const std::string& path) {
      auto t = v.asTable();
      if (!t) return;
      t->forEach([&](const Key& k, const Value& x) {
        const std::string here = path.empty() ? "key " + k.toString() : path + "." + k.toString();
        if (k.isString() && x.isInt()) {
          for (const char* f : kAttributeFields)
            if (k.asString() == f && x.asInt() > 0 && !attributeResolves(x.asInt()))
              problem(name, here + ": no attribute set " + x.toText());
          for (const Reference& r : kReferences) {
            if (k.asString() != r.field || (*r.table && name != r.table) || x.asInt() <= 0) continue;
            auto target = tables_.find(r.target);
            if (target != tables_.end() && !target->second.table.get(x.asInt()).isTable())
              problem(name, here + ": no row " + x.toText() + " in " + r.target);
          }
        }
        walk(x, here);
      });
    };
    walk(table, "");
  }

  Report& report_;
  std::map<std::string, Loaded> tables_;
};

}  // namespace

Report checkFolder(const std::filesystem::path& folder) {
  Report report;
  Checker checker(report);
  checker.load(folder);
  checker.run();
  return report;
}

std::string describe(const Report& report) {
  std::string out;
  for (const Problem& p : report.problems) out += p.table + ": " + p.message + "\n";
  return out;
}

}  // namespace tablecheck
