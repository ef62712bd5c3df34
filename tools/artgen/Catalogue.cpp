/*
 * Collects interface pictures by name from the skins, the naming table and the data tables, then
 * settles a kind and size for each. The first mention of a name guesses its kind, profession and
 * sex from the name itself; later sources refine that same entry. For icons and heads the first
 * row to set a glyph wins, while the naming table overwrites whatever it states, so the order of
 * the add calls matters. The functions at the end pull picture names out of sources and skins, and
 * expand brace choices.
 */
#include "tools/artgen/Catalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "tools/artgen/Painter.h"
#include "tools/artgen/SourceFiles.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

// Gives the lower-case file name without folder or extension: "ui/Main/Btn_Help.png" becomes
// "btn_help". Without a slash, npos + 1 wraps to 0 and the whole name is kept.
std::string stemOf(const std::string& name) {
  std::string base = name.substr(name.find_last_of('/') + 1);
  const auto dot = base.find_last_of('.');
  if (dot != std::string::npos) base.resize(dot);
  std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::tolower(c); });
  return base;
}

bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool has(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }
bool ends(const std::string& s, const char* p) {
  const std::string t(p);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Read in both directions, by kindWord and kindOfWord. UiKind::None has no entry, so the word
// "none" in the naming table is not a kind and becomes label text.
const std::vector<std::pair<UiKind, const char*>>& kindWords() {
  static const std::vector<std::pair<UiKind, const char*>> w = {
      {UiKind::Button, "button"},     {UiKind::Close, "close"},       {UiKind::Plus, "plus"},
      {UiKind::Help, "help"},         {UiKind::Panel, "panel"},       {UiKind::Mask, "mask"},
      {UiKind::Backdrop, "backdrop"}, {UiKind::BossScene, "boss"},    {UiKind::Tab, "tab"},           {UiKind::TabSelected, "tab-on"},
      {UiKind::Cell, "cell"},         {UiKind::Highlight, "highlight"}, {UiKind::BarBack, "bar-back"},
      {UiKind::BarFill, "bar"},       {UiKind::Knob, "knob"},         {UiKind::Ring, "ring"},         {UiKind::Badge, "badge"},
      {UiKind::Portrait, "portrait"}, {UiKind::JobEmblem, "job"},     {UiKind::ItemIcon, "item"},
      {UiKind::SkillIcon, "skill"},   {UiKind::Coin, "coin"},         {UiKind::Ingot, "ingot"},
      {UiKind::Icon, "icon"},         {UiKind::Check, "check"},       {UiKind::CheckOn, "check-on"},
      {UiKind::Star, "star"},         {UiKind::StarEmpty, "star-off"}, {UiKind::Arrow, "arrow"},
      {UiKind::Banner, "banner"},     {UiKind::Stamp, "stamp"}};
  return w;
}

// The last resort of pictures(), for a name with neither a set size nor a size from a skin.
std::pair<int, int> defaultSize(UiKind k) {
  switch (k) {
    case UiKind::Button: return {120, 48};
    case UiKind::Panel: return {320, 220};
    case UiKind::Mask:
    case UiKind::Backdrop: return {1280, 720};
    case UiKind::Tab:
    case UiKind::TabSelected: return {110, 50};
    case UiKind::Cell:
    case UiKind::Highlight: return {80, 80};
    case UiKind::BarBack:
    case UiKind::BarFill: return {300, 20};
    case UiKind::Badge: return {18, 18};
    case UiKind::Portrait: return {96, 96};
    case UiKind::ItemIcon:
    case UiKind::SkillIcon: return {72, 72};
    case UiKind::Banner: return {240, 40};
    case UiKind::Stamp: return {64, 40};
    case UiKind::Arrow:
    case UiKind::Star:
    case UiKind::StarEmpty: return {24, 24};
    default: return {48, 48};
  }
}

// The profession and sex digits of a portrait's name (head_a21 is a mage
// man, head_12 a warrior woman); the create-role heads number the taoist 3.
void jobAndSex(const std::string& name, int& job, int& sex) {
  std::string stem = name.substr(0, name.find_last_of('.'));
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
  std::smatch m;
  // The lookahead refuses a pair with any digit after it, so only the last two digits of the name
  // can match: x_121 gives profession 2 and sex 1, not 1 and 2.
  static const std::regex digits("([124])([12])(?!.*[0-9])");
  static const std::regex three("([123])([12])$");
  // Tried before the general rule because these folders use 3 where other names use 4:
  // createrole/head_31.png gives profession 4, sex 1.
  if (std::regex_search(stem, m, three) && (has(stem, "createrole/") || has(stem, "selectrole"))) {
    job = m[1] == "3" ? 4 : std::stoi(m[1]);
    sex = std::stoi(m[2]);
    return;
  }
  // When neither pattern matches, job and sex keep the values the caller passed in.
  if (std::regex_search(stem, m, digits)) {
    job = std::stoi(m[1]);
    sex = std::stoi(m[2]);
  }
}

const char* const kPictureKeys[] = {"picture", "pressedPicture", "disabledPicture", "barPicture", "checkedPicture", "image"};

// Calls f(node, key, name) for every picture name a skin document holds
// (key is "states" for the pictures of a state container).
template <class F>
void visitPictures(const nlohmann::json& doc, F&& f) {
  // An explicit stack replaces recursion. The last child pushed is visited first, so names do not
  // arrive in document order.
  std::vector<const nlohmann::json*> stack{&doc};
  while (!stack.empty()) {
    const nlohmann::json* n = stack.back();
    stack.pop_back();
    if (n->is_array()) {
      for (const auto& c : *n) stack.push_back(&c);
      continue;
    }
    if (!n->is_object()) continue;
    for (const char* k : kPictureKeys)
      if (auto v = n->find(k); v != n->end() && v->is_string() && !v->get<std::string>().empty())
        f(*n, std::string(k), v->get<std::string>());
    if (auto st = n->find("states"); st != n->end() && st->is_array())
      for (const auto& s : *st)
        if (s.is_string()) f(*n, std::string("states"), s.get<std::string>());
    // The "states" array is pushed here as well, but its strings are dropped when popped, being
    // neither arrays nor objects, so they are not reported twice.
    for (const auto& [key, child] : n->items())
      if (child.is_object() || child.is_array()) stack.push_back(&child);
  }
}

}  // namespace

// The first matching rule wins, so a special name must be tested before the broader prefix that
// also fits it. Most rules look at the stem alone, in lower case.
UiKind kindOfName(const std::string& name) {
  const std::string s = stemOf(name);
  // The stem has lost its folder, and the title/ rule below needs it.
  std::string path = name;
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
  if (s == "list_mask" || s == "d" || s == "a_gray_bg") return UiKind::Mask;
  // This has to stay above the star rule: "startbg" begins with "star" and contains "bg", so it
  // would otherwise become an empty star.
  if (starts(s, "loadingmerge") || s == "loadinguibg" || s == "startbg" || s == "createrolebg" || s == "beij")
    return UiKind::Backdrop;
  // Tested before the button prefixes, so that btn_close is a Close and not a plain Button.
  if (has(s, "close")) return UiKind::Close;
  if (s == "btn_add" || starts(s, "add_")) return UiKind::Plus;
  if (s == "btn_help") return UiKind::Help;
  if (has(s, "reddot") || s == "red_dot") return UiKind::Badge;
  // Selected tabs come before the plain ones, since "tab_" and "page_dot" also fit tab_select and
  // page_dot_s. The check_on rule precedes check_ for the same reason.
  if (starts(s, "tab_select") || s == "btn_page_s" || s == "page_dot_s") return UiKind::TabSelected;
  if (starts(s, "tab_") || s == "btn_page_n" || starts(s, "page_dot")) return UiKind::Tab;
  if (starts(s, "check_on")) return UiKind::CheckOn;
  if (starts(s, "check_")) return UiKind::Check;
  if (starts(s, "select_") || has(s, "_select") || has(s, "flash") || s == "stand_glow") return UiKind::Highlight;
  static const std::regex star("(^|_)(star|xing)");
  // The two tests joined by || form the condition of the ?: as a whole: star_0 and star_bg are
  // empty stars, star_1 is a full one.
  if (std::regex_search(s, star)) return has(s, "bg") || ends(s, "0") ? UiKind::StarEmpty : UiKind::Star;
  if (starts(s, "load_jdt_")) return ends(s, "_1") ? UiKind::BarBack : ends(s, "_0") ? UiKind::BarFill : UiKind::Knob;
  if (starts(s, "head_") || starts(s, "create_head_") || ends(s, "_head") || starts(s, "selectrole_") ||
      starts(s, "player_select"))
    return UiKind::Portrait;
  if (starts(s, "job_") || starts(s, "create_job_")) return UiKind::JobEmblem;
  if (s == "money" || starts(s, "money_") || has(s, "coin") || has(s, "jinbi")) return UiKind::Coin;
  if (starts(s, "gold") || has(s, "yuanbao") || has(s, "award_gold") || has(s, "zuanshi") || s == "icon_gold")
    return UiKind::Ingot;
  if (starts(path, "title/") || starts(path, "ui/title/") || starts(s, "task_title_") || starts(s, "title_") ||
      starts(s, "lod_title"))
    return UiKind::Banner;
  if (starts(s, "arrow") || starts(s, "jiantou") || s == "more_below") return UiKind::Arrow;
  if (starts(s, "btn") || starts(s, "button_") || starts(s, "a_quick_") || starts(s, "a_create_role_") ||
      starts(s, "main_btn_") || starts(s, "start_a"))
    return UiKind::Button;
  // Goes before the panel rule, whose "_bg" ending would also take item_bg.
  if (starts(s, "bag_cell") || starts(s, "item_a") || s == "item_bg" || starts(s, "award_")) return UiKind::Cell;
  if (ends(s, "_bg") || ends(s, "bg") || has(s, "base_win") || has(s, "panel") || s == "field" || s == "server_bg" ||
      has(s, "_bar") || starts(s, "dialog"))
    return UiKind::Panel;
  if (starts(s, "icon_") || starts(s, "menu_") || starts(s, "main_") || starts(s, "pk_") || starts(s, "minimap_") ||
      starts(s, "tip_") || starts(s, "vip") || starts(s, "bag_"))
    return UiKind::Icon;
  // A name left at None stays in the table, where a later source may still give it a kind; until
  // then uncovered() lists it and pictures() omits it.
  return UiKind::None;
}

const char* kindWord(UiKind k) {
  for (const auto& [kind, word] : kindWords())
    if (kind == k) return word;
  return "none";
}

UiKind kindOfWord(const std::string& word) {
  for (const auto& [kind, w] : kindWords())
    if (word == w) return kind;
  return UiKind::None;
}

// The guesses are made only when the entry is created, so looking a name up again does not undo
// what a source has set since.
UiPicture& Catalogue::entry(const std::string& name) {
  auto [it, added] = byName_.try_emplace(name);
  if (added) {
    it->second.name = name;
    it->second.kind = kindOfName(name);
    jobAndSex(name, it->second.job, it->second.sex);
  }
  return it->second;
}

void Catalogue::addSkins(const fs::path& uiDir) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(uiDir))
    if (e.is_regular_file() && e.path().extension() == ".ui") files.push_back(e.path());
  // Directory iteration has no fixed order; sorting makes each run read the skins in the same
  // sequence.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    // With exceptions turned off, a malformed skin parses to a discarded value and is skipped, and
    // the run goes on.
    nlohmann::json doc = nlohmann::json::parse(readAll(f), nullptr, false);
    if (doc.is_discarded()) continue;
    visitPictures(doc, [&](const nlohmann::json& n, const std::string& key, const std::string& name) {
      UiPicture& p = entry(name);
      // State pictures are only registered: the text and size of their container are not credited
      // to them.
      if (key == "states") return;
      auto text = n.find("text");
      if (text != n.end() && text->is_string() && !text->get<std::string>().empty()) p.labelledBySkin = true;
      // Being used as a bar settles the kind only where the name itself told nothing.
      if (key == "barPicture" && p.kind == UiKind::None) p.kind = UiKind::BarFill;
      auto s = n.find("size");
      if (s != n.end() && s->is_array() && s->size() == 2 && (*s)[0].is_number() && (*s)[1].is_number()) {
        const int w = (*s)[0].get<int>(), h = (*s)[1].get<int>();
        // Each use with a positive size casts one vote, and pictures() takes the size with the
        // most.
        if (w > 0 && h > 0) ++sizeVotes_[p.name][{w, h}];
      }
    });
  }
}

// A line is a name followed by an optional size, kind and label. "ui/btn_{a,b}.png 120x48 button
// Go now" sets both names to 120 by 48, Button, with the label "Go now".
void Catalogue::addNamingTable(const fs::path& file) {
  std::istringstream in(readAll(file));
  std::string line;
  static const std::regex size("^([0-9]+)x([0-9]+)$");
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, word, label;
    if (!(words >> name)) continue;
    int w = 0, h = 0;
    UiKind kind = UiKind::None;
    while (words >> word) {
      std::smatch m;
      if (std::regex_match(word, m, size)) {
        w = std::stoi(m[1]);
        h = std::stoi(m[2]);
      } else if (kindOfWord(word) != UiKind::None && label.empty()) {
        // A kind word counts only until the label begins: in "Open panel" the second word stays
        // part of the label.
        kind = kindOfWord(word);
      } else {
        label += (label.empty() ? "" : " ") + word;
      }
    }
    for (const std::string& n : expandChoices(name)) {
      UiPicture& p = entry(n);
      // Only what the line states is overwritten, so a line with just a label keeps the guessed
      // kind. Width and height are set together, and a width of 0 counts as no size.
      if (kind != UiKind::None) p.kind = kind;
      if (w > 0) p.w = w, p.h = h;
      if (!label.empty()) p.label = label;
    }
  }
}

void Catalogue::setIconRow(const std::string& name, UiKind kind, const std::string& text, int quality, int w) {
  UiPicture& p = entry(name);
  if (!p.glyph.empty()) return;  // the first row of a shared icon decides it
  // A name of a family of its own (a coin, an ingot) keeps its family's look.
  if (p.kind == UiKind::None || p.kind == UiKind::Icon || p.kind == UiKind::Cell) p.kind = kind;
  p.glyph = firstChar(text);
  p.quality = quality;
  // A size from the naming table stays if that was read earlier. Otherwise this one fills in, and
  // pictures() then no longer consults the skins' votes.
  if (p.w == 0) p.w = p.h = w;
}

// Each row can claim two names: the icon it states, perhaps shared with other items, and one by
// its id, such as icon/item/1001.png for item 1001.
void Catalogue::addItems(const fs::path& itemTable) {
  for (const auto& [id, row] : tableRows(itemTable)) {
    const std::string name = textOf(row.get("name")), icon = textOf(row.get("icon"));
    const int quality = static_cast<int>(row.get("name_color").asInt(1));
    if (!icon.empty()) setIconRow(icon, UiKind::ItemIcon, name, quality, 72);
    setIconRow("icon/item/" + std::to_string(id) + ".png", UiKind::ItemIcon, name, quality, 72);
  }
}

void Catalogue::addSkills(const fs::path& magicTable) {
  for (const auto& [id, levels] : tableRows(magicTable)) {
    // Rows are grouped by level under the skill's id, and level 1 speaks for the skill. Its type
    // is stored as the picture's quality.
    const core::Value row = levels.get(1);
    std::string icon = textOf(row.get("icon"));
    if (icon.empty()) icon = "ui/skill/" + std::to_string(id) + ".png";
    setIconRow(icon, UiKind::SkillIcon, textOf(row.get("name")), static_cast<int>(row.get("type").asInt(1)), 72);
  }
}

// The activity hall's rows name their main-screen icons; the table groups the
// rows by category, each group a list.
void Catalogue::addActivityIcons(const fs::path& activityTable) {
  for (const auto& [category, rows] : tableRows(activityTable)) {
    // Lists count from 1 and end at the first index that holds no table: with rows 1, 2 and 4,
    // only 1 and 2 are read.
    for (int64_t i = 1; rows.get(i).isTable(); ++i) {
      const core::Value row = rows.get(i);
      const std::string icon = textOf(row.get("activity_icons"));
      if (!icon.empty()) setIconRow("icon/main/" + icon, UiKind::Icon, textOf(row.get("name")), 4, 40);
      // The daily page's rows show their liveness icons.
      const std::string liveness = textOf(row.get("liveness_icons"));
      // If both columns name the same icon, the call above has already claimed it and its quality
      // of 4 stands.
      if (!liveness.empty()) setIconRow("icon/main/" + liveness, UiKind::Icon, textOf(row.get("name")), 3, 40);
    }
  }
}

void Catalogue::addMonsterHeads(const fs::path& monsterTable) {
  for (const auto& [id, row] : tableRows(monsterTable)) {
    const std::string head = textOf(row.get("head"));
    if (head.empty()) continue;
    UiPicture& p = entry(head);
    if (!p.glyph.empty()) continue;
    // Unlike setIconRow, this replaces the kind whatever the name suggested.
    p.kind = UiKind::Portrait;
    p.glyph = firstChar(textOf(row.get("name")));
    // A missing type counts as 1, giving quality 1; type 3 and above gives 6.
    p.quality = row.get("type").asInt(1) >= 3 ? 6 : 1;
    p.job = -1;  // a creature, not a profession
  }
}

void Catalogue::addGuideHeads(const fs::path& guideTable) {
  for (const auto& [id, row] : tableRows(guideTable)) {
    const int64_t head = row.get("BOSS_head").asInt();
    if (head <= 0) continue;
    // The number splits at its last two digits, without padding: 1203 becomes
    // ui/bossHead/12_3_head.png.
    UiPicture& p = entry("ui/bossHead/" + std::to_string(head / 100) + "_" + std::to_string(head % 100) + "_head.png");
    // A head that already has a glyph, for instance from the monster table, keeps it.
    if (!p.glyph.empty()) continue;
    p.kind = UiKind::Portrait;
    p.glyph = firstChar(textOf(row.get("BOSS")));
    p.quality = 6;
    p.job = -1;
  }
}

std::vector<UiPicture> Catalogue::pictures() const {
  std::vector<UiPicture> out;
  for (const auto& [name, entry] : byName_) {
    if (entry.kind == UiKind::None) continue;
    // Works on a copy, so the sizes settled below do not enter the table and later additions still
    // count.
    UiPicture p = entry;
    if (p.w <= 0 || p.h <= 0) {
      auto votes = sizeVotes_.find(name);
      if (votes != sizeVotes_.end() && !votes->second.empty()) {
        // With three votes for 80x80 and one for 72x72, 80x80 wins. On a tie max_element keeps the
        // first it meets.
        const auto best = std::max_element(votes->second.begin(), votes->second.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        p.w = best->first.first;
        p.h = best->first.second;
      } else {
        std::tie(p.w, p.h) = defaultSize(p.kind);
      }
    }
    // Limits apply to sizes from every source: 2000x2 becomes 1280x4.
    p.w = std::clamp(p.w, 4, 1280);
    p.h = std::clamp(p.h, 4, 720);
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<std::string> Catalogue::uncovered() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : byName_)
    if (entry.kind == UiKind::None) out.push_back(name);
  return out;
}

std::vector<std::string> namesInSource(const std::string& text) {
  // The percent sign is allowed, so a printf pattern such as "icon_%d.png" is found as a name too.
  static const std::regex literal("\"([A-Za-z0-9_/%.{}-]+\\.(png|jpg))\"");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1];
    const std::string base = name.substr(name.find_last_of('/') + 1);
    // Fragments glued to a name at run time are not names.
    if (base.empty() || base[0] == '.' || base[0] == '_') continue;
    out.push_back(name);
  }
  // A name glued together: "a_main_chongzhi" + std::to_string(state) + ".png"
  // is the pattern a_main_chongzhi%s.png.
  static const std::regex glued("\"([A-Za-z0-9_/-]+)\"\\s*\\+[^;\"]*\\+\\s*\"(\\.png|\\.jpg)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), glued); it != std::sregex_iterator(); ++it) {
    const std::string head = (*it)[1];
    if (head[0] != '_') out.push_back(head + "%s" + (*it)[2].str());  // "_" glues onto a name made elsewhere
  }
  return out;
}

// Repeated names are kept, and text that is not valid JSON gives an empty list.
std::vector<std::string> namesInSkin(const std::string& json) {
  std::vector<std::string> out;
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_discarded())
    visitPictures(doc, [&](const nlohmann::json&, const std::string&, const std::string& name) { out.push_back(name); });
  return out;
}

std::vector<std::string> expandChoices(const std::string& pattern) {
  const auto open = pattern.find('{');
  const auto close = open == std::string::npos ? std::string::npos : pattern.find('}', open);
  // Without a complete pair of braces the text is returned as it is, which also ends the
  // recursion.
  if (close == std::string::npos) return {pattern};
  std::vector<std::string> out;
  std::istringstream choices(pattern.substr(open + 1, close - open - 1));
  std::string c;
  // Each choice is joined with every expansion of the rest: a{1,2}_{x,y} gives a1_x, a1_y, a2_x,
  // a2_y. An empty choice works in front but not at the end, as getline reports nothing after a
  // final comma: btn{,_s} gives btn and btn_s, btn{_s,} only btn_s.
  while (std::getline(choices, c, ','))
    for (const std::string& rest : expandChoices(pattern.substr(close + 1)))
      out.push_back(pattern.substr(0, open) + c + rest);
  return out;
}

}  // namespace artgen
