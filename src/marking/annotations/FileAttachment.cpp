// A file attached to pages: the file embedded once as a stream (ISO 32000-1, 7.11.4), and on each page an
// annotation whose file specification refers to it (12.5.6.15).
#include <array>
#include <chrono>
#include <filesystem>
#include <vector>

#include "marking/ObjectText.h"
#include "marking/annotations/AnnotationFrame.h"
#include "marking/annotations/AnnotationLines.h"
#include "marking/annotations/Annotations.h"
#include "objects/security/Md5.h"
#include "platform/Path.h"
#include "processor/core/CDateTime.h"
#include "processor/core/ReadFileToBuffer.h"
#include "processor/core/TextConversion.h"

namespace zel::pivra::marking {

namespace {

using processor::CPDFProcException;
using processor::prcResult;

constexpr std::array<std::string_view, 4> kAttachIcons = {"Graph", "Paperclip", "PushPin", "Tag"};

// The file's last change as a PDF date. The file system keeps no creation time that every platform gives, so
// the embedded file's creation date is that time too.
std::string ModificationDate(const std::string& path) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) throw CPDFProcException(prcResult::kInvalidParameter);
  const auto system = std::chrono::file_clock::to_sys(written);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
  return core::CDateTime(seconds == 0 ? 1 : seconds).ToPDFDate();
}

std::uint32_t WriteEmbeddedFile(processor::CObjectsWriter& writer, const std::string& path) {
  std::vector<char> data;
  if (!processor::ReadFileToBuffer(path, data) || data.empty()) throw CPDFProcException(prcResult::kInvalidParameter);
  const std::string_view bytes(data.data(), data.size());
  const auto digest = objects::ComputeMD5Digest(bytes);
  const std::string date = LiteralString(ModificationDate(path));
  const std::string entries = "/Type /EmbeddedFile\n/Params <<\n/CheckSum " +
                              HexString(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size())) +
                              "\n/Size " + std::to_string(bytes.size()) + "\n/CreationDate " + date + "\n/ModDate " +
                              date + "\n>>\n";
  return WriteNewFlateStream(writer, bytes, entries);
}

}  // namespace

void AddFileAttachmentAnnotation(const AnnotationTarget& target, const UserRect& rect, const std::u16string& path,
                                 const AnnotationTexts& texts, processor::prcAttachIcon icon, std::uint32_t colour) {
  RunMarkingBody([&] {
    AnnotationFrame frame(target.input, target.output, target.range);
    // A wide path is a UTF-8 path on this system.
    const std::string file = processor::WideToUtf8(path);
    const std::uint32_t embedded = WriteEmbeddedFile(frame.Writer(), file);
    const std::string name(platform::FileName(file));
    const auto iconIndex = static_cast<std::uint32_t>(icon);
    const std::string lines =
        "/F 24\n/Name /" + std::string(kAttachIcons[iconIndex < kAttachIcons.size() ? iconIndex : 2]) + "\n" +
        ColourLine("C", colour) + "/M " + LiteralString(core::CDateTime(0).ToPDFDate()) + "\n" +
        TextLine("Contents", texts.contents) + TextLine("T", texts.title) + TextLine("Subj", texts.subject) +
        // F holds the name's bytes as the file system has them, UF the name as text (ISO 32000-1, 7.11.3).
        "/FS <<\n/Type /Filespec\n/EF << /F " + Reference(embedded) + " >>\n/F " + LiteralString(name) + "\n/UF " +
        Utf16TextString(std::u16string_view(path).substr(path.rfind(u'/') + 1)) + "\n>>\n";
    frame.ForEachPage(Sharing::kEqualPages, [&](const MarkedPage& page) {
      return WriteNewObject(frame.Writer(),
                            "<<\n" + AnnotationHead("FileAttachment", MapUserRect(page.geometry, rect)) + lines + ">>");
    });
    frame.Commit();
  });
}

}  // namespace zel::pivra::marking
