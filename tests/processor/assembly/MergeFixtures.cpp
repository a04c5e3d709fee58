/*
 * Writes a small two-page PDF whose links, bookmarks, form fields, attachment and layers are known
 * by name, and reads a PDF back as page indexes and strings that a test can compare. The reader
 * collects the page list once on construction, and destinations are later matched against that
 * list by object number. Link annotations and bookmarks share one path: the raw destination is
 * taken from the item or its action, looked up by name where needed, and turned into a page index,
 * or -1 when it leads to no page. Walking the outline also checks its Parent, Prev and Last links
 * and reports broken ones as test failures.
 */
#include "processor/assembly/MergeFixtures.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "objects/ZosDocIndex.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosObjPtr;

// Objects are numbered in the order they are added, from 1, and the references are written out by
// hand, so an object inserted in the middle shifts the ones after it. The pages are objects 3 and
// 4, the values that chapter and old take: with chapter 4 and old 3, the link and "Two" lead to
// page index 1 and "One" to index 0.
std::string NamedDocument(const std::string& path, const std::string& version, int chapter, int old,
                          const std::string& appearance) {
  PdfBuilder pdf(version);
  pdf.Add(
      "<< /Type /Catalog /Pages 2 0 R /Outlines 6 0 R /PageMode /UseOutlines"
      " /AcroForm << /Fields [9 0 R 10 0 R] /DA (" +
      appearance +
      ") /DR << /Font << /Helv 11 0 R >> >> >>"
      " /Names << /Dests 12 0 R /EmbeddedFiles 13 0 R >> /Dests 14 0 R"
      " /OCProperties << /OCGs [15 0 R 16 0 R] /D << /OFF [16 0 R] >> >>"
      " /PageLabels << /Nums [0 << /S /r >>] >> >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 200 200] >>");
  // A reference beyond the file's numbers names nothing, in the merged file too.
  pdf.Add("<< /Type /Page /Parent 2 0 R /Annots [5 0 R] /Lost 99 0 R >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R >>");
  // A string destination is looked up in the name tree under Names, while the name /Old of the
  // first bookmark is looked up in the catalog's Dests dictionary; the file thus covers both
  // kinds.
  pdf.Add("<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Dest (Chapter) >>");
  pdf.Add("<< /Type /Outlines /First 7 0 R /Last 8 0 R /Count 2 >>");
  pdf.Add("<< /Title (One) /Parent 6 0 R /Next 8 0 R /Dest /Old >>");
  pdf.Add("<< /Title (Two) /Parent 6 0 R /Prev 7 0 R /A << /S /GoTo /D (Chapter) >> >>");
  pdf.Add("<< /FT /Tx /T (Name) >>");
  // Unlike the field before it, this one has its own DA and does not depend on the form's.
  pdf.Add("<< /FT /Tx /T (Addr) /DA (/Helv 9 Tf 0 g) >>");
  pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  pdf.Add("<< /Names [(Chapter) [" + std::to_string(chapter) + " 0 R /Fit]] >>");
  pdf.Add("<< /Names [(a.txt) << /Type /Filespec /F (a.txt) >>] >>");
  pdf.Add("<< /Old [" + std::to_string(old) + " 0 R /Fit] >>");
  pdf.Add("<< /Type /OCG /Name (Shown) >>");
  pdf.Add("<< /Type /OCG /Name (Hidden) >>");
  pdf.WriteTo(path);
  return path;
}

// Members are initialized in the order of their declaration, so doc_ must be declared ahead of the
// two that read it.
MergedFile::MergedFile(const std::string& path)
    : doc_(path, ""), catalog_(doc_.GetRoot()), pages_(processor::CollectPageList(doc_)) {}

// The holder is the object that the destination was found in, needed to resolve it.
int MergedFile::PageOf(const ZosObjPtr& holder, const objects::ZosObj* destination) {
  ZosObjPtr place = doc_.Resolve(holder, destination);
  if (const auto* name = place->As<objects::ZosName>()) {
    place = doc_.Get(doc_.Get(catalog_, "Dests"), name->Value());
  } else if (const auto* string = place->As<objects::ZosString>()) {
    const ZosObjPtr names = doc_.Get(catalog_, "Names");
    ZosObjPtr found;
    // Keys are compared byte for byte, and the first match wins if a key occurs twice.
    objects::ForEachTreeLeaf(doc_, names ? doc_.Get(names, "Dests") : nullptr, "Names",
                             [&](const ZosObjPtr& key, const ZosObjPtr& value) {
                               const auto* text = key->As<objects::ZosString>();
                               if (text && text->Bytes() == string->Bytes() && !found) found = value;
                             });
    place = found;
  }
  // A named destination may be a dictionary that wraps the array in its D entry.
  if (place && place->Is<ZosDict>()) place = doc_.Get(place, "D");
  const auto* array = place ? place->As<ZosArray>() : nullptr;
  // A first element that is not a reference, such as a bare page number, gives -1.
  const auto* page = array && array->GetCount() > 0 ? array->Get(0)->As<objects::ZosRef>() : nullptr;
  for (std::size_t index = 0; page && index < pages_.size(); ++index) {
    if (pages_[index].number == page->Number()) return static_cast<int>(index);
  }
  return -1;
}

// Dest takes precedence over A. The action's type is not checked, just its D entry.
int MergedFile::Target(const ZosObjPtr& item) {
  if (const auto* dest = item->As<ZosDict>()->Get("Dest")) return PageOf(item, dest);
  const ZosObjPtr action = doc_.Get(item, "A");
  if (!action || !action->Is<ZosDict>()) return -1;
  return PageOf(action, action->As<ZosDict>()->Get("D"));
}

// Gives one entry per annotation dictionary, whatever its subtype, with -1 for one without a page
// target. A page index out of range throws.
std::vector<int> MergedFile::LinkTargets(std::size_t page) {
  std::vector<int> targets;
  const ZosObjPtr annotations = doc_.Get(pages_.at(page).dict, "Annots");
  if (!annotations || !annotations->Is<ZosArray>()) return targets;
  for (const auto& item : annotations->As<ZosArray>()->Items()) {
    const ZosObjPtr annotation = doc_.Resolve(annotations, item.get());
    if (annotation->Is<ZosDict>()) targets.push_back(Target(annotation));
  }
  return targets;
}

// Follows First and Next without descending into children. Outlines must be a reference, since its
// number is what each item's Parent is compared with.
std::vector<OutlineItem> MergedFile::TopLevelOutline() {
  std::vector<OutlineItem> items;
  const auto* root = catalog_->As<ZosDict>()->Get("Outlines");
  if (!root) return items;
  const std::uint32_t rootNumber = root->As<objects::ZosRef>()->Number();
  const ZosObjPtr outline = doc_.GetObject(rootNumber);
  std::unordered_set<std::uint32_t> seen;
  // No PDF object in use has number 0, so it stands for a missing Prev on the first item.
  std::uint32_t previous = 0;
  for (const auto* next = outline->As<ZosDict>()->Get("First"); next && next->Is<objects::ZosRef>();) {
    const std::uint32_t number = next->As<objects::ZosRef>()->Number();
    // A repeated number would make the walk endless.
    if (!seen.insert(number).second) {
      ADD_FAILURE() << "the outline loops";
      break;
    }
    const ZosObjPtr item = doc_.GetObject(number);
    const ZosDict& entries = *item->As<ZosDict>();
    const auto* parent = entries.Get("Parent");
    EXPECT_TRUE(parent && parent->As<objects::ZosRef>()->Number() == rootNumber) << "item " << number;
    const auto* prev = entries.Get("Prev");
    EXPECT_EQ(prev ? prev->As<objects::ZosRef>()->Number() : 0, previous) << "item " << number;
    const ZosObjPtr title = doc_.Get(item, "Title");
    items.push_back({title->As<objects::ZosString>()->Bytes(), Target(item)});
    previous = number;
    next = entries.Get("Next");
    if (!next) {
      const auto* last = outline->As<ZosDict>()->Get("Last");
      EXPECT_TRUE(last && last->As<objects::ZosRef>()->Number() == number);
    }
  }
  return items;
}

// The bytes are returned undecoded, so a UTF-16 name keeps its byte order mark. A field without T
// gives an empty string, which keeps positions in step with Fields.
std::vector<std::string> MergedFile::FieldNames() {
  std::vector<std::string> names;
  const ZosObjPtr fields = doc_.Get(doc_.Get(catalog_, "AcroForm"), "Fields");
  for (const auto& item : fields->As<ZosArray>()->Items()) {
    const ZosObjPtr title = doc_.Get(doc_.Resolve(fields, item.get()), "T");
    names.push_back(title ? title->As<objects::ZosString>()->Bytes() : "");
  }
  return names;
}

// Reads the field's own DA without falling back to the form's, so an empty result means that the
// field relies on the form.
std::string MergedFile::FieldAppearance(std::size_t index) {
  const ZosObjPtr fields = doc_.Get(doc_.Get(catalog_, "AcroForm"), "Fields");
  const ZosObjPtr field = doc_.Resolve(fields, fields->As<ZosArray>()->Get(index));
  const ZosObjPtr appearance = doc_.Get(field, "DA");
  return appearance ? appearance->As<objects::ZosString>()->Bytes() : "";
}

std::vector<std::string> MergedFile::AttachmentNames() {
  std::vector<std::string> names;
  const ZosObjPtr tree = doc_.Get(doc_.Get(catalog_, "Names"), "EmbeddedFiles");
  objects::ForEachTreeLeaf(doc_, tree, "Names", [&](const ZosObjPtr& key, const ZosObjPtr&) {
    names.push_back(key->As<objects::ZosString>()->Bytes());
  });
  return names;
}

std::vector<std::string> MergedFile::HiddenLayers() {
  std::vector<std::string> names;
  const ZosObjPtr off = doc_.Get(doc_.Get(doc_.Get(catalog_, "OCProperties"), "D"), "OFF");
  for (const auto& item : off->As<ZosArray>()->Items()) {
    names.push_back(doc_.Get(doc_.Resolve(off, item.get()), "Name")->As<objects::ZosString>()->Bytes());
  }
  return names;
}

}  // namespace zel::pivra::testing
