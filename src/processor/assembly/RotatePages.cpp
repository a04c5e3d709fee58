#include "processor/assembly/RotatePages.h"

#include "objects/ZosObj.h"
#include "platform/File.h"
#include "platform/FileError.h"
#include "processor/core/CatchMap.h"
#include "processor/writing/IncrementalUpdate.h"
#include "processor/writing/WorkFile.h"

namespace zel::pivra::processor {

namespace {

[[noreturn]] void InvalidParameter() { throw CPDFProcException(prcResult::kInvalidParameter); }

int DegreesOf(prcPageRotation rotation) {
  switch (rotation) {
    case prcPageRotation::kRotate0:
      return 0;
    case prcPageRotation::kRotate90:
      return 90;
    case prcPageRotation::kRotate180:
      return 180;
    case prcPageRotation::kRotate270:
      return 270;
  }
  InvalidParameter();
}

void CopyUnchanged(const std::string& input, const std::string& output) {
  if (output == input) return;
  std::optional<platform::File> source;
  try {
    source.emplace(input);
  } catch (const platform::FileError&) {
    throw CPDFProcException(prcResult::kInputOpenFailed);
  }
  WorkFile work(output, {input});
  std::string piece(1 << 20, '\0');
  for (std::uint64_t done = 0; done < source->Size();) {
    std::size_t read = 0;
    try {
      read = source->ReadAt(done, piece);
    } catch (const platform::FileError&) {
      throw CPDFProcException(prcResult::kInputOpenFailed);
    }
    if (read == 0) throw CPDFProcException(prcResult::kInputOpenFailed);
    work.Append(std::string_view(piece).substr(0, read));
    done += read;
  }
  work.Commit();
}

}  // namespace

void RotatePageRange(const std::string& input, const std::string& output, std::uint32_t first, std::uint32_t last,
                     prcPageRotation rotation) {
  RunBody(WrongPasswordIs::kEncrypted, [&] {
    const int degrees = DegreesOf(rotation);
    if (degrees == 0) {
      CopyUnchanged(input, output);
      return;
    }
    if (first > last) InvalidParameter();
    IncrementalUpdate update(input, output);
    if (last >= update.Pages().size()) InvalidParameter();
    for (std::uint32_t i = first; i <= last; ++i) {
      const PageEntry& page = update.Page(i);
      const int turned = (GetPageRotate(update.Doc(), page.dict) + degrees) % 360;
      update.Revise(page.number).Set("Rotate", std::make_unique<objects::ZosInteger>(turned));
    }
    update.Commit();
  });
}

}  // namespace zel::pivra::processor
