// Links, squares and circles, notes and rubber stamps: annotations whose dictionary is all they write.
#include <array>

#include "marking/NumberText.h"
#include "marking/ObjectText.h"
#include "marking/annotations/AnnotationFrame.h"
#include "marking/annotations/AnnotationLines.h"
#include "marking/annotations/Annotations.h"
#include "marking/annotations/UriText.h"
#include "objects/ZosSink.h"

namespace zel::pivra::marking {

namespace {

using processor::prcAnnotBorderStyle;

// The border of a link: solid (1 to 3), dashed (4 to 6) or underlined (7 to 9), of width 1 to 3.
std::string BorderLines(prcAnnotBorderStyle border) {
  // The value packs both parts: 5 gives width (5 - 1) % 3 + 1 = 2 and style (5 - 1) / 3 = 1,
  // dashed. Anything outside 1 to 9 gives a border of width 0.
  const auto style = static_cast<std::int32_t>(border);
  if (style < 1 || style > 9) return "/Border [0 0 0]\n";
  const std::string width = std::to_string((style - 1) % 3 + 1);
  switch ((style - 1) / 3) {
    case 0:
      return "/Border [0 0 " + width + "]\n/BS << /Type /Border /W " + width + " /S /S >>\n";
    case 1:
      return "/Border [0 0 " + width + " [3]]\n/BS << /Type /Border /W " + width + " /S /D /D [3]>>\n";
    default:
      // The Border array has no way to say underlined, so only BS carries it here.
      return "/Border [0 0 " + width + "]\n/BS << /Type /Border /W " + width + " /S /U>>\n";
  }
}

// The fallback must itself be a valid index, as it is not checked.
template <std::size_t N>
std::string_view IconName(const std::array<std::string_view, N>& names, std::int32_t value, std::size_t fallback) {
  // A negative value becomes a large unsigned one, so one comparison catches both ends: -1 turns
  // into 4294967295 and picks the fallback.
  const auto index = static_cast<std::uint32_t>(value);
  return index < names.size() ? names[index] : names[fallback];
}

// The position is the numeric value of the icon, so the order must follow the enum; the fallback 5
// is Note.
constexpr std::array<std::string_view, 7> kNoteIcons = {"Comment",      "Help", "Insert",   "Key",
                                                        "NewParagraph", "Note", "Paragraph"};
// Indexed in the same way; the fallback 4 is Draft.
constexpr std::array<std::string_view, 14> kStampIcons = {
    "Approved", "AsIs",     "Confidential", "Departmental",     "Draft",       "Experimental",
    "Expired",  "Final",    "ForComment",   "ForPublicRelease", "NotApproved", "NotForPublicRelease",
    "Sold",     "TopSecret"};

std::uint32_t WriteAnnotation(AnnotationFrame& frame, const std::string& lines) {
  return WriteNewObject(frame.Writer(), "<<\n" + lines + ">>");
}

}  // namespace

void AddLinkAnnotation(const AnnotationTarget& target, const UserRect& rect, std::u16string_view uri,
                       prcAnnotBorderStyle border, std::uint32_t colour) {
  RunMarkingBody([&] {
    AnnotationFrame frame(target.input, target.output, target.range);
    // UriBytes lets parentheses and backslashes through, so the result still has to go through
    // LiteralString rather than be put between parentheses by hand.
    const std::string action = "/A << /S /URI /URI " + LiteralString(UriBytes(uri)) + " >>\n";
    // Everything but the rectangle is the same for the whole range and is built once; a link
    // without a border gets no colour either.
    const std::string tail =
        BorderLines(border) + (border == prcAnnotBorderStyle::kNone ? "" : ColourLine("C", colour));
    frame.ForEachPage(Sharing::kEqualPages, [&](const MarkedPage& page) {
      return WriteAnnotation(frame, AnnotationHead("Link", MapUserRect(page.geometry, rect)) + action + tail);
    });
    frame.Commit();
  });
}

void AddSquareCircleAnnotation(const AnnotationTarget& target, const UserRect& rect, const AnnotationTexts& texts,
                               const SquareCircleStyle& style) {
  RunMarkingBody([&] {
    AnnotationFrame frame(target.input, target.output, target.range);
    // Opacity needs PDF 1.4; an update states a later version in the catalog (ISO 32000-1, 7.7.2).
    const auto version = frame.Update().Doc().GetVersion();
    // A document at 1.3 goes in here, one at 1.7 or 2.0 does not.
    if (version.major <= 1 && version.minor < 4) {
      objects::ZosDict& catalog = frame.Update().ReviseCatalog();
      const auto* stated = catalog.Get("Version");
      const auto* name = stated ? stated->As<objects::ZosName>() : nullptr;
      // The names compare as text, which orders one-digit versions rightly: a stated 1.3 is
      // raised, a stated 1.5 stays.
      if (!name || name->Value() < "1.4") catalog.Set("Version", std::make_unique<objects::ZosName>("1.4"));
    }
    std::string lines = "/F 4\n" + ColourLine("C", style.borderColour) + ColourLine("IC", style.interiorColour);
    // An opacity of 50 gives 0.5. At 100, or outside the range, the entry is left out and the
    // annotation is opaque by default.
    if (style.opacity >= 0 && style.opacity <= 99) lines += "/CA " + FormatReal(style.opacity / 100.0) + "\n";
    lines += "/BS << /W " + FormatReal(style.borderWidth) + " >>\n";
    // An empty text leaves Contents out here, while notes and stamps write it even when empty.
    lines += TextLine("Contents", NormalizedContents(texts.contents)) + TextLine("T", texts.title) +
             TextLine("Subj", texts.subject);
    const std::string_view subtype = style.shape == Shape::kSquare ? "Square" : "Circle";
    // Each page gets an object of its own, even between equal pages, so a later change to one
    // annotation leaves the others alone.
    frame.ForEachPage(Sharing::kNone, [&](const MarkedPage& page) {
      return WriteAnnotation(frame, AnnotationHead(subtype, MapUserRect(page.geometry, rect)) + lines);
    });
    frame.Commit();
  });
}

void AddTextAnnotation(const AnnotationTarget& target, const UserRect& rect, const AnnotationTexts& texts,
                       processor::prcNoteIcon icon, std::uint32_t colour, bool open) {
  RunMarkingBody([&] {
    AnnotationFrame frame(target.input, target.output, target.range);
    // The flags 24 are 8 + 16, no zoom and no rotation: the icon keeps its size and stays upright
    // whatever the view.
    const std::string lines = std::string("/Open ") + (open ? "true" : "false") + "\n/F 24\n/Name /" +
                              std::string(IconName(kNoteIcons, static_cast<std::int32_t>(icon), 5)) + "\n" +
                              ColourLine("C", colour) +
                              TextLine("Contents", NormalizedContents(texts.contents), WhenEmpty::kWrite) +
                              TextLine("T", texts.title) + TextLine("Subj", texts.subject);
    frame.ForEachPage(Sharing::kNone, [&](const MarkedPage& page) {
      return WriteAnnotation(frame, AnnotationHead("Text", MapUserRect(page.geometry, rect)) + lines);
    });
    frame.Commit();
  });
}

void AddStampAnnotation(const AnnotationTarget& target, const UserRect& rect, const AnnotationTexts& texts,
                        processor::prcStampIcon icon, std::uint32_t colour) {
  RunMarkingBody([&] {
    AnnotationFrame frame(target.input, target.output, target.range);
    // Flag 4 has the stamp printed with the page.
    const std::string lines = "/F 4\n/Name /" + std::string(IconName(kStampIcons, static_cast<std::int32_t>(icon), 4)) +
                              "\n" + ColourLine("C", colour) +
                              TextLine("Contents", NormalizedContents(texts.contents), WhenEmpty::kWrite) +
                              TextLine("T", texts.title) + TextLine("Subj", texts.subject);
    frame.ForEachPage(Sharing::kNone, [&](const MarkedPage& page) {
      return WriteAnnotation(frame, AnnotationHead("Stamp", MapUserRect(page.geometry, rect)) + lines);
    });
    frame.Commit();
  });
}

}  // namespace zel::pivra::marking
