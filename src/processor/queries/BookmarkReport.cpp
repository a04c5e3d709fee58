#include "processor/queries/BookmarkReport.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "objects/Limits.h"
#include "objects/ZosHandle.h"
#include "processor/core/CatchMap.h"
#include "processor/info/TextString.h"

namespace zel::pivra::processor {

using objects::ZosDocIndex;
using objects::ZosHandle;
using objects::ZosObjType;

namespace {

// The number of the object that the holder's entry names, or 0 when the value stands there directly.
std::uint32_t NumberOf(const ZosHandle& holder, std::string_view key) {
  const auto* dict = holder.Object() ? holder.Object()->As<objects::ZosDict>() : nullptr;
  const auto* value = dict ? dict->Get(key) : nullptr;
  const auto* reference = value ? value->As<objects::ZosRef>() : nullptr;
  return reference ? reference->Number() : 0;
}

// Where the items of a document lead: its pages by object number, and its named destinations.
class Destinations {
 public:
  explicit Destinations(const std::shared_ptr<ZosDocIndex>& index) : index_(index) {
    const auto& pages = index->Pages();
    for (std::size_t position = 0; position < pages.size(); ++position) {
      if (pages[position].number != 0) pages_[pages[position].number] = position;
    }
  }

  // The page of the item's Dest, or of its go-to action's D (ISO 32000-1, 12.3.2, 12.6.4.2).
  std::optional<std::size_t> PageOf(const ZosHandle& item) {
    ZosHandle place = item.Value("Dest");
    if (place.Type() == ZosObjType::kNone) {
      const ZosHandle action = item.Value("A");
      if (action.Value("S").Name() == "GoTo") place = action.Value("D");
    }
    // 12.3.2.3: a name is looked up in the catalog's Dests, a string in the Dests name tree; either may
    // hold the array itself or a dictionary with it in D.
    if (place.Type() == ZosObjType::kName) {
      place = ZosHandle::Catalog(index_).Value("Dests").Value(place.Name());
    } else if (place.Type() == ZosObjType::kString) {
      place = Named(place.StringData());
    }
    if (place.Type() == ZosObjType::kDict) place = place.Value("D");
    if (place.Type() != ZosObjType::kArray) return std::nullopt;
    const auto found = pages_.find(NumberOfFirst(place));
    if (found == pages_.end()) return std::nullopt;
    return found->second;
  }

 private:
  static std::uint32_t NumberOfFirst(const ZosHandle& array) {
    const auto* first = array.Object()->As<objects::ZosArray>()->Get(0);
    const auto* reference = first ? first->As<objects::ZosRef>() : nullptr;
    return reference ? reference->Number() : 0;
  }

  ZosHandle Named(const std::string& name) {
    if (!tree_) {
      tree_.emplace();
      for (const auto& [key, destination] : index_->Destinations()) {
        if (const auto* string = key ? key->As<objects::ZosString>() : nullptr) (*tree_)[string->Bytes()] = destination;
      }
    }
    const auto found = tree_->find(name);
    return found == tree_->end() ? ZosHandle() : ZosHandle(index_, found->second);
  }

  std::shared_ptr<ZosDocIndex> index_;
  std::unordered_map<std::uint32_t, std::size_t> pages_;
  std::optional<std::unordered_map<std::string, objects::ZosObjPtr>> tree_;
};

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The title as an attribute value: every character kept, "&", "<" and ">" as entity references, line
// breaks and tabs as character references (which attribute normalisation leaves alone), a double quote as
// an apostrophe. What XML 1.0 (2.2) cannot carry at all becomes "?": other control characters, U+FFFE,
// U+FFFF and unpaired surrogates.
void AppendAttribute(std::u16string& text, std::u16string_view title) {
  for (std::size_t index = 0; index < title.size(); ++index) {
    const char16_t unit = title[index];
    if (IsHighSurrogate(unit) && index + 1 < title.size() && IsLowSurrogate(title[index + 1])) {
      text += unit;
      text += title[++index];
      continue;
    }
    switch (unit) {
      case u'"':
        text += u'\'';
        break;
      case u'&':
        text += u"&amp;";
        break;
      case u'<':
        text += u"&lt;";
        break;
      case u'>':
        text += u"&gt;";
        break;
      case u'\t':
        text += u"&#9;";
        break;
      case u'\n':
        text += u"&#10;";
        break;
      case u'\r':
        text += u"&#13;";
        break;
      default: {
        const bool forbidden =
            unit < 0x20 || unit == 0xFFFE || unit == 0xFFFF || IsHighSurrogate(unit) || IsLowSurrogate(unit);
        text += forbidden ? u'?' : unit;
      }
    }
  }
}

void AppendNumber(std::u16string& text, std::size_t number) {
  for (const char digit : std::to_string(number)) text += static_cast<char16_t>(digit);
}

void AppendItem(std::u16string& text, std::size_t id, const ZosHandle& item, int depth,
                std::optional<std::size_t> page) {
  text += u"<Bookmark id=\"";
  AppendNumber(text, id);
  text += u"\" title=\"";
  if (const ZosHandle title = item.Value("Title"); title.Type() == ZosObjType::kString) {
    AppendAttribute(text, TextBytesToWide(title.StringData()));
  }
  text += u"\" depth=\"";
  AppendNumber(text, static_cast<std::size_t>(depth));
  if (page) {
    text += u"\" page=\"";
    AppendNumber(text, *page);
    text += u"\"/>";
  } else {
    text += u"\" page=\"\" />";
  }
}

// An item still to be described: its First and Next are followed once it is.
struct Pending {
  ZosHandle item;
  std::uint32_t number = 0;  // 0 for an item written directly in its holder
  int depth = 0;
};

// Adds the item that the holder's entry leads to, when it is a dictionary.
void Follow(std::vector<Pending>& pending, const ZosHandle& holder, std::string_view key, int depth) {
  ZosHandle item = holder.Value(key);
  if (item.Type() != ZosObjType::kDict) return;
  if (depth > objects::limits::kMaxTreeDepth) throw objects::ZosLimitExceeded("Outline too deep");
  pending.push_back({std::move(item), NumberOf(holder, key), depth});
}

}  // namespace

std::u16string ExportBookmarksXml(const std::string& path, const std::string& password) {
  return RunBody(WrongPasswordIs::kEncrypted, [&] {
    const auto index = ZosDocIndex::Open(path, password);
    const ZosHandle catalog = ZosHandle::Catalog(index);
    const ZosHandle root = catalog.Value("Outlines");
    // Items are found by First and Next alone (ISO 32000-1, 12.3.3): Count is only what a viewer shows
    // open. A work list keeps the reading order (an item, its descendants, then its next sibling), and an
    // item met a second time ends the chain that leads to it, so that loops end.
    std::vector<Pending> pending;
    Follow(pending, root, "First", 0);
    if (pending.empty()) return std::u16string();
    std::unordered_set<std::uint32_t> visited = {NumberOf(catalog, "Outlines")};
    Destinations destinations(index);
    std::u16string text = u"<?xml version=\"1.0\" encoding=\"utf-8\"?><Bookmarks>";
    std::size_t written = 0;
    while (!pending.empty()) {
      const Pending next = std::move(pending.back());
      pending.pop_back();
      if (next.number != 0 && !visited.insert(next.number).second) continue;
      if (written >= objects::limits::kMaxTreeNodes) throw objects::ZosLimitExceeded("Outline too large");
      AppendItem(text, written++, next.item, next.depth, destinations.PageOf(next.item));
      Follow(pending, next.item, "Next", next.depth);
      Follow(pending, next.item, "First", next.depth + 1);
    }
    text += u"</Bookmarks>";
    return text;
  });
}

}  // namespace zel::pivra::processor
