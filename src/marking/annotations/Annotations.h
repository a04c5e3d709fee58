// The annotation operations: each gives every page of a range one annotation (ISO 32000-1, 12.5).
#pragma once

#include <pivra/PDFProcessor.h>

#include <cstdint>
#include <string>

#include "marking/MarkingFrame.h"

namespace zel::pivra::marking {

// Where an annotation goes and what file it changes.
struct AnnotationTarget {
  std::string input;
  std::string output;
  PageRange range;
};

// The texts of a markup annotation: its contents, title (T) and subject (Subj).
struct AnnotationTexts {
  std::u16string contents;
  std::u16string title;
  std::u16string subject;
};

enum class Shape { kSquare, kCircle };

struct SquareCircleStyle {
  Shape shape = Shape::kSquare;
  double borderWidth = 1;
  std::uint32_t interiorColour = 0xFF000000u;
  std::uint32_t borderColour = 0xFF000000u;
  std::int32_t opacity = 100;  // percent; 0 to 99 make the annotation translucent
};

// A Link annotation with a URI action; pages of equal box and rotation share one.
void AddLinkAnnotation(const AnnotationTarget& target, const UserRect& rect, std::u16string_view uri,
                       processor::prcAnnotBorderStyle border, std::uint32_t colour);
void AddSquareCircleAnnotation(const AnnotationTarget& target, const UserRect& rect, const AnnotationTexts& texts,
                               const SquareCircleStyle& style);
// A Text annotation (a note).
void AddTextAnnotation(const AnnotationTarget& target, const UserRect& rect, const AnnotationTexts& texts,
                       processor::prcNoteIcon icon, std::uint32_t colour, bool open);
// A FileAttachment annotation with the file embedded once; pages of equal box and rotation share one.
void AddFileAttachmentAnnotation(const AnnotationTarget& target, const UserRect& rect, const std::u16string& path,
                                 const AnnotationTexts& texts, processor::prcAttachIcon icon, std::uint32_t colour);
// A Stamp annotation with a standard stamp name.
void AddStampAnnotation(const AnnotationTarget& target, const UserRect& rect, const AnnotationTexts& texts,
                        processor::prcStampIcon icon, std::uint32_t colour);

struct FreeTextStyle {
  double fontSize = 12;
  processor::prcDefaultFont font = processor::prcDefaultFont::kHelvetica;
  std::uint32_t colour = 0xFF000000u;
};
// A FreeText annotation with its own appearance: one line of text at the point (x, y), the displayed top-left
// corner of its box, with the page tokens "%p" and "%P" replaced.
void AddFreeTextAnnotation(const AnnotationTarget& target, double x, double y, const AnnotationTexts& texts,
                           const FreeTextStyle& style);

}  // namespace zel::pivra::marking
