// The walks that sort a document's objects into the sections of a linearised file, and the small
// questions they share.
#pragma once

#include <cstdint>
#include <string_view>

#include "linearizer/HintRecords.h"
#include "linearizer/NumberSets.h"
#include "linearizer/ObjectWalk.h"
#include "linearizer/SourceDocument.h"

namespace zel::pivra::processor {

enum class Repeats { kKept, kDropped };

// Whether a walk enters the pages, the nodes of the page tree and the catalog that it meets.
enum class PageTreeNodes { kPassOver, kEnter };

// The numbers of the references among the array's elements, in order; nothing for anything but an array.
ObjectList CollectArrayReferences(const objects::ZosObj* value, Repeats repeats);

// The number of the object that the key's value refers to; 0 when the value is absent or held directly.
std::uint32_t GetReferencedObjectNumber(const objects::ZosDict& dict, std::string_view key);

// The objects that a value leads to, each recorded once into `output` with its number added to `seen`. A
// number already seen is not entered, and neither is a number that names nothing; the pages, the nodes of the
// tree and the catalog are passed over unless the walk enters them.
class ReferencedWalk final : public ObjectWalk<NoMode> {
 public:
  ReferencedWalk(const SourceDocument& source, ObjectList& output, NumberSet& seen, PageTreeNodes pageTree)
      : source_(source), output_(output), seen_(seen), pageTree_(pageTree) {}
  void Walk(const objects::ZosObjPtr& holder, const objects::ZosObj& value) { Run(holder, value, NoMode{}); }

 private:
  Entry Reference(std::uint32_t number, NoMode) override;

  const SourceDocument& source_;
  ObjectList& output_;
  NumberSet& seen_;
  PageTreeNodes pageTree_;
};

// The resources of a page: images with what they use go to their own list, each image after the objects it
// uses; the streams of embedded fonts go to another; every object not met before gets the position at which
// the page's content first needs it.
enum class ResourceMode { kPage, kImage, kFontFile };

class ResourceWalk final : public ObjectWalk<ResourceMode> {
 public:
  ResourceWalk(const SourceDocument& source, ObjectList& page, ObjectList& images, ObjectList& fontFiles,
               NumberSet& seen, FiguresByNumber& positions)
      : source_(source), page_(page), images_(images), fontFiles_(fontFiles), seen_(seen), positions_(positions) {}

  // The eighths of the content before the resource now walked.
  void SetNumerator(std::uint8_t numerator) { numerator_ = numerator; }
  void Walk(const objects::ZosObjPtr& holder, const objects::ZosObj& value) { Run(holder, value, ResourceMode::kPage); }

 private:
  Entry Reference(std::uint32_t number, ResourceMode mode) override;
  ResourceMode ModeFor(std::string_view key, ResourceMode mode) override;
  void Finish(std::uint32_t image) override { images_.push_back(image); }

  const SourceDocument& source_;
  ObjectList& page_;
  ObjectList& images_;
  ObjectList& fontFiles_;
  NumberSet& seen_;
  FiguresByNumber& positions_;
  std::uint8_t numerator_ = 0;
};

}  // namespace zel::pivra::processor
