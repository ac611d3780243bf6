// Reads the configuration XML: fourteen lists below the root, one item element per row,
// every field an attribute. Values are parsed strictly ("12x" is not 12), so a typo in the
// content stops the game at start-up with the file, list, row and attribute named.
#include "core/config/config_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "core/config/config_error.h"
#include "core/config/res.h"

namespace mp {
namespace {

// One attribute of a row: its name and how it fills its field. The field is a template
// argument, so each setter is a plain function and a row is read without any lookup.
template <class R>
struct Attr {
  // The exact spelling in the XML; it is also what an error message shows as the attribute.
  const char* name;
  // When true, a missing attribute leaves the field at its default instead of stopping the read.
  bool optional;
  // Returns false and fills problem when the text is refused. The setter knows nothing of the
  // place; Reader::list adds file, row and line.
  bool (*set)(R& record, std::string_view value, std::string& problem);
};

// Takes the record type out of a pointer to member, so a table entry names only its field:
// &ItemInfo::Id gives ItemInfo.
template <class T>
struct MemberOf;
template <class R, class V>
struct MemberOf<V R::*> {
  using Record = R;
};
template <auto M>
using RecordOf = typename MemberOf<decltype(M)>::Record;

// Declared ahead because the setter templates below call both parsers by name.
bool parseInt(std::string_view text, int& out, std::string& problem);
bool parseFloat(std::string_view text, float& out, std::string& problem);

// The field is part of the type, so the lambda captures nothing and can become the plain function
// pointer that Attr holds. A field that is not an int does not compile here.
template <auto M>
Attr<RecordOf<M>> I(const char* name) {
  return {name, false, [](RecordOf<M>& r, std::string_view v, std::string& p) { return parseInt(v, r.*M, p); }};
}
template <auto M>
Attr<RecordOf<M>> F(const char* name) {
  return {name, false, [](RecordOf<M>& r, std::string_view v, std::string& p) { return parseFloat(v, r.*M, p); }};
}
// A rate written as a whole number but kept as a real (TextController's states).
template <auto M>
Attr<RecordOf<M>> IF(const char* name) {
  return {name, false, [](RecordOf<M>& r, std::string_view v, std::string& p) {
            // Parsed as an int first, so "2.5" is refused here though F would take it.
            int whole = 0;
            if (!parseInt(v, whole, p)) return false;
            r.*M = static_cast<float>(whole);
            return true;
          }};
}
template <auto M>
Attr<RecordOf<M>> S(const char* name) {
  // The text is kept as written, blanks included, and may be empty; this setter cannot fail.
  return {name, false, [](RecordOf<M>& r, std::string_view v, std::string&) {
            r.*M = std::string(v);
            return true;
          }};
}
// Texts that older assets may lack (the English names and descriptions of items).
template <auto M>
Attr<RecordOf<M>> SO(const char* name) {
  // Only absence is treated differently from S: an attribute that is present but empty still sets
  // the field to an empty string.
  Attr<RecordOf<M>> a = S<M>(name);
  a.optional = true;
  return a;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Gives a view into the same characters, not a copy, so it lives no longer than the text behind
// it. Text of blanks alone comes back empty, which both parsers check for.
std::string_view trimmed(std::string_view v) {
  while (!v.empty() && isBlank(v.front())) v.remove_prefix(1);
  while (!v.empty() && isBlank(v.back())) v.remove_suffix(1);
  return v;
}

// Whole decimal number with an optional sign; nothing else may follow.
bool parseInt(std::string_view text, int& out, std::string& problem) {
  std::string_view v = trimmed(text);
  // from_chars takes a minus but no plus, so the plus is dropped first: "+5" reads as 5.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) {
    problem = "\"" + std::string(text) + "\" is not a whole number";
    return false;
  }
  int value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 10);
  // Tested before the general failure below, so that 2147483648, which is a whole number but one
  // too large for an int, gets the message that fits.
  if (ec == std::errc::result_out_of_range) {
    problem = "\"" + std::string(text) + "\" is out of range for a 32-bit integer";
    return false;
  }
  // For "12x" from_chars succeeds with 12 and stops at the x; only the comparison of end with the
  // end of the text refuses it.
  if (ec != std::errc() || end != v.data() + v.size()) {
    problem = "\"" + std::string(text) + "\" is not a whole number";
    return false;
  }
  // Written only once every check has passed, so a refused text leaves the field as it was.
  out = value;
  return true;
}

// Decimal real number with a point; infinities and NaN are not numbers a rate can use.
bool parseFloat(std::string_view text, float& out, std::string& problem) {
  std::string_view v = trimmed(text);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  float value = 0;
  // Starts out as a failure because an empty text never reaches from_chars.
  std::from_chars_result r{v.data(), std::errc::invalid_argument};
  if (!v.empty()) r = std::from_chars(v.data(), v.data() + v.size(), value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    problem = "\"" + std::string(text) + "\" is out of range for a real number";
    return false;
  }
  // from_chars also accepts "inf" and "nan", hence the isfinite test. "1,5" stops at the comma and
  // fails the end test, while "1.5" and "1.5e3" pass.
  if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(value)) {
    problem = "\"" + std::string(text) + "\" is not a decimal number";
    return false;
  }
  out = value;
  return true;
}

// Holds one parsed document for reading list by list. The constructor either finds a root element
// or throws, so list can rely on root_. The text is only viewed, not copied, and must outlive the
// reader, since line numbers are counted in it.
class Reader {
 public:
  Reader(std::string_view text, const std::string& source) : text_(text), source_(source) {
    // load_buffer parses a copy of its own, so text_ keeps its line breaks for lineOf.
    pugi::xml_parse_result result = doc_.load_buffer(text.data(), text.size());
    if (!result)
      throw ConfigError(source_, std::string("not XML: ") + result.description() + " at line " +
                                     std::to_string(lineOf(result.offset)));
    root_ = doc_.document_element();
    if (!root_) throw ConfigError(source_, "not XML: the text holds no root element");
  }

  // Reads each item of one list into the table under the record's key field. The first fault
  // throws, and the rows read before it stay in the table, so a caller that must not keep half a
  // list has to pass a table it can throw away.
  template <class R>
  void list(const char* listName, const char* itemName, const char* keyAttr, int R::*key,
            std::initializer_list<Attr<R>> attrs, std::map<int, R>& table) {
    pugi::xml_node list = root_.child(listName);
    // A missing list is an error, but a list that is present with no items is accepted and adds
    // nothing.
    if (!list)
      throw ConfigError(source_, listName, 0, 0, "",
                        std::string("the list is missing; the root element needs a child <") + listName + ">");
    int row = 0;
    // Only elements with the item's name are visited and counted, so the row in a message is the
    // position among those, not among all children.
    for (pugi::xml_node item : list.children(itemName)) {
      ++row;
      // A fresh record for each row, so an absent optional attribute cannot inherit the previous
      // row's value.
      R record{};
      // Attributes are checked in the order of attrs, not of the file, so that order decides which
      // of several faults in a row is reported.
      for (const Attr<R>& a : attrs) {
        pugi::xml_attribute attr = item.attribute(a.name);
        if (!attr) {
          if (a.optional) continue;
          fail(listName, row, item, a.name, std::string("the attribute is missing from <") + itemName + ">");
        }
        std::string problem;
        if (!a.set(record, attr.value(), problem)) fail(listName, row, item, a.name, problem);
      }
      // Copied out before the record is moved into the table, as the duplicate message still needs
      // it.
      int k = record.*key;
      auto [it, inserted] = table.try_emplace(k, std::move(record));
      // try_emplace leaves an existing entry untouched. Entries that were in the table before the
      // call count as duplicates too.
      if (!inserted) fail(listName, row, item, keyAttr, "key " + std::to_string(k) + " is already in the table");
    }
  }

 private:
  // Marked noreturn because list carries on after a call as if the attribute were present and
  // valid.
  [[noreturn]] void fail(const char* listName, int row, const pugi::xml_node& item, const char* attr,
                         const std::string& problem) const {
    throw ConfigError(source_, listName, row, lineOf(item.offset_debug()), attr, problem);
  }

  // Counts the line breaks before the offset, starting from 1: with one break before it the result
  // is 2. The count runs from the start of the text, which costs little as it happens only on a
  // fault.
  int lineOf(std::ptrdiff_t offset) const {
    // A negative offset means the position is unknown; 0 makes the message leave the line out.
    if (offset < 0) return 0;
    // A text cut short is reported past its end: that is its last line.
    size_t at = std::min(static_cast<size_t>(offset), text_.size());
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  }

  std::string_view text_;
  std::string source_;
  pugi::xml_document doc_;
  pugi::xml_node root_;
};

// Shared by both readers below, so item rows obey the same rules in either asset.
void readItems(Reader& r, std::map<int, ItemInfo>& table) {
  using R = ItemInfo;
  r.list<R>(
      "items", "item", "id", &R::Id,
      {I<&R::Id>("id"), S<&R::Name>("name"), SO<&R::Name_e>("name_e"), SO<&R::Text>("text"), SO<&R::Text_e>("text_e")},
      table);
}

}  // namespace

// Fills all the tables from one text or throws at the first fault, so the caller never receives a
// partly filled set. The root element's name is not checked, only the lists below it.
ConfigTables ReadConfigText(std::string_view xml, const std::string& source) {
  Reader r(xml, source);
  ConfigTables t;
  {
    using R = TaskInfo;
    r.list<R>("tasks", "task", "id", &R::Id,
              {I<&R::Id>("id"), I<&R::Type>("type"), I<&R::Minlevel>("minlevel"), I<&R::Maxlevel>("maxlevel"),
               I<&R::Count>("count"), I<&R::Rewardid>("rewardid")},
              t.TaskInfos);
  }
  readItems(r, t.ItemInfos);
  {
    using R = StateInfo;
    // The rates are read as reals here, so "0.5" is valid; ReadItemTexts accepts only whole
    // numbers for the same fields.
    r.list<R>("states", "state", "type", &R::Type,
              {I<&R::Type>("type"), F<&R::Play>("play"), F<&R::Eat>("eat"), F<&R::Bathe>("bathe"), F<&R::Shit>("shit"),
               F<&R::Sleep>("sleep")},
              t.StateInfos);
  }
  {
    using R = PropertyInfo;
    r.list<R>("propertys", "property", "level", &R::Level,
              {I<&R::Level>("level"), I<&R::Exp>("exp"), I<&R::ItemId>("itemid"), S<&R::ItemName>("itemname"),
               I<&R::RewardCount>("rewardcount")},
              t.PropertyInfos);
  }
  {
    using R = RewardInfo;
    // The key is rid, so many rows may share one RewardGroup.
    r.list<R>(
        "rewards", "reward", "rid", &R::Rid,
        {I<&R::Rid>("rid"), I<&R::RewardGroup>("RewardGroup"), I<&R::Itemid>("itemid"), I<&R::MiniReward>("MiniReward"),
         I<&R::MaxReward>("MaxReward"), I<&R::Probability>("Probability"), I<&R::CD>("CD")},
        t.RewardInfos);
  }
  {
    using R = FoodInfo;
    r.list<R>(
        "foods", "food", "id", &R::Id,
        {I<&R::Id>("id"), I<&R::ItemId>("itemid"), I<&R::Hunger>("hunger"), I<&R::Gold>("gold"),
         I<&R::UnLocked>("unlocked"), S<&R::Name>("name"), S<&R::IapName>("iapname"), I<&R::MoneyType>("moneytype")},
        t.FoodInfos);
  }
  {
    using R = ToyInfo;
    // The attribute mood fills the field Hunger, which ToysPart::raisePlay adds to the play need:
    // a toy with mood 20 aims 20 above the current value.
    r.list<R>("toys", "toy", "id", &R::Id,
              {I<&R::Id>("id"), I<&R::ItemId>("itemid"), I<&R::Hunger>("mood"), I<&R::Gold>("gold"),
               I<&R::UnLocked>("unlocked"), S<&R::Name>("name"), S<&R::IapName>("iapname")},
              t.ToyInfos);
  }
  {
    using R = ClothesInfo;
    r.list<R>("clothes", "clothe", "id", &R::Id,
              {I<&R::Id>("id"), I<&R::Type>("type"), I<&R::BuyType>("buytype"), S<&R::Name>("name"),
               I<&R::Coin>("coin"), I<&R::Gold>("gold"), I<&R::UnLocked>("unlocked")},
              t.ClothesInfos);
  }
  {
    using R = FurnitureInfo;
    r.list<R>(
        "furnitures", "furniture", "id", &R::Id,
        {I<&R::Id>("id"), S<&R::Name>("name"), I<&R::Level>("level"), I<&R::Gold>("gold"), I<&R::UnLocked>("unlocked")},
        t.FurnitureInfos);
  }
  {
    using R = SignRewardInfo;
    // Keyed by pid, not id: two rows may carry the same id but not the same pid.
    r.list<R>("signrewards", "signreward", "pid", &R::Pid,
              {I<&R::Pid>("pid"), I<&R::Id>("id"), S<&R::Name>("itemname"), I<&R::ItemId>("itemid"), I<&R::Day>("day"),
               I<&R::Number>("number")},
              t.SignRewardInfos);
  }
  {
    using R = ShopGoldInfo;
    r.list<R>("goodsgolds", "goodsgold", "id", &R::Id,
              {I<&R::Id>("id"), I<&R::NeedStone>("needstone"), I<&R::Gold>("gold")}, t.ShopGoldInfos);
  }
  {
    using R = ShopMoneyInfo;
    r.list<R>(
        "goodsmoneys", "goodsmoney", "id", &R::Id,
        {I<&R::Id>("id"), S<&R::Name>("name"), S<&R::IapName>("iapname"), I<&R::IsHot>("ishot"), I<&R::Stone>("stone"),
         F<&R::Money>("money"), F<&R::Price_HKD>("price_hkd"), S<&R::UnlockKey>("unlockkey")},
        t.ShopMoneyInfos);
  }
  {
    using R = PromotionInfo;
    r.list<R>("promotions", "promotion", "id", &R::Id,
              {I<&R::Id>("id"), I<&R::ItemId>("itemid"), S<&R::Gift>("gift"), S<&R::ItemName>("itemname"),
               I<&R::Number>("number"), I<&R::USAType>("usatype"), F<&R::USAMoney>("usamoney"),
               F<&R::USAOriginal>("usaoriginal"), I<&R::HKDType>("hkdtype"), F<&R::HKDMoney>("hkdmoney"),
               F<&R::HKDOriginal>("hkdlriginal"), I<&R::Time>("time")},
              t.PromotionInfos);
  }
  {
    using R = UnLockedPropInfo;
    r.list<R>("unlockprops", "unlockprop", "id", &R::Id,
              {I<&R::Id>("id"), I<&R::PropId>("propid"), S<&R::Name>("name"), I<&R::UnLocked>("unlocked")},
              t.UnLockedPropInfos);
  }
  return t;
}

// Binary mode keeps the bytes as they are in the file. An empty file is no error here and gives an
// empty string, which the XML parser then refuses.
std::string ReadAssetText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ConfigError(file.string(), "cannot be opened for reading");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ConfigError(file.string(), "could not be read");
  return std::move(text).str();
}

ConfigTables ReadConfigFile(const std::filesystem::path& file) {
  // Kept in a local because the reader only views the text; it has to live until the tables are
  // built.
  std::string text = ReadAssetText(file);
  return ReadConfigText(text, file.string());
}

// Adds the asset's items, states and properties to tables the caller already has. All three lists
// must be present, and a key that is already in its table is refused, not overwritten.
void ReadItemTexts(std::string_view xml, const std::string& source, std::map<int, ItemInfo>& items,
                   std::map<int, StateInfo>& states, std::map<int, PropertyInfo>& properties) {
  Reader r(xml, source);
  // Work on copies: a bad row must not leave half of the asset in the shared tables.
  std::map<int, ItemInfo> newItems = items;
  std::map<int, StateInfo> newStates = states;
  std::map<int, PropertyInfo> newProperties = properties;
  readItems(r, newItems);
  {
    using R = StateInfo;
    r.list<R>("states", "state", "type", &R::Type,
              {I<&R::Type>("type"), IF<&R::Play>("play"), IF<&R::Eat>("eat"), IF<&R::Bathe>("bathe"),
               IF<&R::Shit>("shit"), IF<&R::Sleep>("sleep")},
              newStates);
  }
  {
    using R = PropertyInfo;
    // Only level and exp are asked for here, so the item and reward fields of these rows keep
    // their defaults.
    r.list<R>("propertys", "property", "level", &R::Level, {I<&R::Level>("level"), I<&R::Exp>("exp")}, newProperties);
  }
  // Reached only after all three lists were read without a fault. Swapping maps does not fail
  // halfway, so the caller sees either all of the new rows or none.
  items.swap(newItems);
  states.swap(newStates);
  properties.swap(newProperties);
}

}  // namespace mp
