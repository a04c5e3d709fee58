// Pivra: PDF processing, file to file.
//
// The whole public interface of libpivra. Every operation reads its input from a file and, where it
// produces a PDF, leaves the finished file at the output path; queries return numbers, flags or texts.
// The header is self-contained and compiles as C++17.
//
// Conventions shared by every operation:
// - Paths and passwords are narrow texts of bytes, passed to the file system and the security
//   handler unchanged. Other narrow texts (field names, page separators) are UTF-8.
// - Wide texts (`const wchar_t*`) are Unicode, so L"..." literals work.
// - Page numbers count from 0; a range `firstPage`..`lastPage` includes both ends.
// - A `long` or `unsigned long` argument must fit in 32 bits (signed or unsigned as its type);
//   a value outside is rejected as an invalid parameter, never wrapped.
// - Positions given "on the displayed page" are in points (1/72 inch) from the top-left corner of
//   the page as a viewer shows it (after its rotation), with y growing downward.
// - Colours are 0x00BBGGRR (red in the lowest byte); any bit of the highest byte means "no colour".
// - The output path may equal the input path: the result is built aside and put in place at the end.
// - Every failure is reported by throwing `CPDFProcException` (catch it by reference). The codes
//   that most operations can raise are: -3 invalid parameter (checked before any file is touched),
//   -6 input cannot be opened, -4 input is not a valid PDF file, -18 input is encrypted (for the
//   operations that take no password) or its encryption is invalid, -19 wrong password, -17 output
//   cannot be written, -1 anything unexpected. Each operation lists only what differs.
// - "Optimised" operations run `Optimize` on their output afterwards when the processor's
//   optimise-after-each-process flag is set; a failure of that step is reported like the operation's.
// - Texts returned through `wchar_t**` are allocated by the library and must be released with
//   `SysFreeString` (not `free` or `delete`).
// - Operations run on the caller's thread, take no locks and keep no state between calls; two
//   processors may be used from two threads at once.
#pragma once

#include <cstdint>
#include <memory>

#if defined(__GNUC__)
#define PIVRA_API __attribute__((visibility("default")))
#else
#define PIVRA_API
#endif

namespace zel::pivra::processor {

// Result codes carried by `CPDFProcException`. Each has a fixed text, returned by
// `CPDFProcException::GetMessageA` when the exception carries no message of its own.
enum class prcResult : std::int32_t {
  kSuccess = 0,                  // "Success"
  kUnknownError = -1,            // "Unknown error"
  kInternalError = -2,           // "Internal error": a fault of the library itself
  kInvalidParameter = -3,        // "Invalid parameter(s)"
  kInvalidFileFormat = -4,       // "Invalid PDF file format"
  kUnsupportedVersion = -5,      // "Unsupported PDF version" (not raised)
  kInputOpenFailed = -6,         // "Unable to open input file"
  kOutputOpenFailed = -17,       // "Unable to open output file"
  kEncrypted = -18,              // "PDF file is encrypted"
  kInvalidPassword = -19,        // "Invalid password"
  kOwnerPasswordRequired = -20,  // "Owner password is required"
  kInvalidOperation = -36,       // "Invalid operation" (not raised)
  kPrintFailed = -37,            // "Undefined error": printing failed
  kSignatureUnavailable = -38,   // "Unable to get digital signature instance"
};

// Quarter turns clockwise, as the page's /Rotate entry counts.
enum class prcPageRotation : std::int32_t { kRotate0 = 0, kRotate90 = 1, kRotate180 = 2, kRotate270 = 3 };

// RC4 key length of `Encrypt`: 40-bit keys (revision 2) or 128-bit keys (revision 3).
enum class prcSecEncryption : std::int32_t { k40Bit = 0, k128Bit = 1 };

// Permissions of `Encrypt`. kAllowed grants the permission fully and kDenied refuses it. The third
// value grants a limited form with 128-bit keys only; with 40-bit keys it refuses.
enum class prcSecAnnotationPerm : std::int32_t { kAllowed = 0, kDenied = 1, kFormFillingOnly = 2 };
enum class prcSecExtractionPerm : std::int32_t { kAllowed = 0, kDenied = 1, kAccessibilityOnly = 2 };
enum class prcSecModificationPerm : std::int32_t { kAllowed = 0, kDenied = 1, kAssemblyOnly = 2 };
enum class prcSecPrintingPerm : std::int32_t { kAllowed = 0, kDenied = 1, kLowQualityOnly = 2 };

// Border of a link: solid, dashed or underlined, 1 to 3 points wide. kNone (and any value outside
// the list) draws no border; kNone also drops the colour.
enum class prcAnnotBorderStyle : std::int32_t {
  kNone = 0,
  kSolid1 = 1,
  kSolid2 = 2,
  kSolid3 = 3,
  kDashed1 = 4,
  kDashed2 = 5,
  kDashed3 = 6,
  kUnderline1 = 7,
  kUnderline2 = 8,
  kUnderline3 = 9,
};

// Icons of notes, attachments and rubber stamps; a value outside the list gives Note, PushPin and
// Draft respectively.
enum class prcNoteIcon : std::int32_t {
  kComment = 0,
  kHelp = 1,
  kInsert = 2,
  kKey = 3,
  kNewParagraph = 4,
  kNote = 5,
  kParagraph = 6,
};
enum class prcAttachIcon : std::int32_t { kGraph = 0, kPaperclip = 1, kPushPin = 2, kTag = 3 };
enum class prcStampIcon : std::int32_t {
  kApproved = 0,
  kAsIs = 1,
  kConfidential = 2,
  kDepartmental = 3,
  kDraft = 4,
  kExperimental = 5,
  kExpired = 6,
  kFinal = 7,
  kForComment = 8,
  kForPublicRelease = 9,
  kNotApproved = 10,
  kNotForPublicRelease = 11,
  kSold = 12,
  kTopSecret = 13,
};

// The 14 standard Type 1 fonts (ISO 32000-1, 9.6.2.2). Text in them is written as Windows-1252
// bytes, with "?" for characters that the code page lacks.
enum class prcDefaultFont : std::int32_t {
  kHelvetica = 0,
  kHelveticaBold = 1,
  kHelveticaOblique = 2,
  kHelveticaBoldOblique = 3,
  kCourier = 4,
  kCourierBold = 5,
  kCourierOblique = 6,
  kCourierBoldOblique = 7,
  kTimesRoman = 8,
  kTimesBold = 9,
  kTimesItalic = 10,
  kTimesBoldItalic = 11,
  kSymbol = 12,
  kZapfDingbats = 13,
};

// Document event that runs a script: the catalog's additional actions WP, DP, WS, DS and DC.
enum class prcJSDocActionType : std::int32_t {
  kWillPrint = 0,
  kDidPrint = 1,
  kWillSave = 2,
  kDidSave = 3,
  kDidClose = 4,
};

// View of a bookmark's destination: the page box (FitR), the whole page (Fit), the page's height
// (FitV), the page's width (FitH), or the page's top-left corner at the current zoom (XYZ, also for
// any value outside the list).
enum class prcZoomType : std::int32_t {
  kFitRectangle = 0,
  kFitPage = 1,
  kFitVertically = 2,
  kFitHorizontally = 3,
  kKeepZoom = 4,
};

// Placement of a stamp picture. A position outside the list puts the picture's edge at the page's
// left or bottom edge and ignores the offset.
enum class prnStampHPosition : std::int32_t { kLeft = 0, kCenter = 1, kRight = 2 };
enum class prnStampVPosition : std::int32_t { kTop = 0, kMiddle = 1, kBottom = 2 };
enum class prnStampZOrder : std::int32_t { kOverContent = 0, kUnderContent = 1 };

// Placement of a watermark's block of lines, and the alignment of the lines within it. A position
// or alignment outside the list centres and ignores the offset.
enum class prnWmarkHPosition : std::int32_t { kLeft = 0, kCenter = 1, kRight = 2 };
enum class prnWmarkVPosition : std::int32_t { kTop = 0, kMiddle = 1, kBottom = 2 };
enum class prnWmarkZOrder : std::int32_t { kOverContent = 0, kUnderContent = 1 };
enum class prnWmarkAlignment : std::int32_t { kLeft = 0, kCenter = 1, kRight = 2 };

// The only exception that an operation lets out: a result code and, sometimes, a message.
class PIVRA_API CPDFProcException {
 public:
  // Keeps a copy of the message when it is neither null nor empty.
  explicit CPDFProcException(prcResult code, const char* message = nullptr);
  CPDFProcException(const CPDFProcException& other);
  CPDFProcException& operator=(const CPDFProcException& other);
  virtual ~CPDFProcException();

  // The message given at construction, else the fixed text of the code ("Undefined error" for a
  // code without one). Valid as long as the exception object.
  const char* GetMessageA() const;
  prcResult GetErrorCode() const;

 private:
  prcResult code_;
  std::unique_ptr<char[]> message_;
};

class CPDFProcessorImpl;

class PIVRA_API CPDFProcessor {
 public:
  CPDFProcessor();
  // A copy has a flag of its own; copying and assigning copy its value.
  CPDFProcessor(const CPDFProcessor& other);
  CPDFProcessor& operator=(const CPDFProcessor& other);
  virtual ~CPDFProcessor();

  // Non-zero: optimise the output of every "optimised" operation. Stored as given; 0 at first.
  void SetOptimizeAfterEachProcess(int optimize);
  int GetOptimizeAfterEachProcess() const;

  // --- Assembly -------------------------------------------------------------------------------

  // The pages of the first input followed by those of the second; outlines and form fields are
  // joined. Optimised.
  void Merge(const char* firstInput, const char* secondInput, const char* output) const;
  // The inputs joined in the order given; `count` is the number of paths in `inputs` (not
  // negative). Optimised.
  void MergeBatch(const char** inputs, int count, const char* output) const;
  // Pages 0 to page - 1 go to the first output, the pages from `page` on to the second (-3 unless
  // 1 <= page < page count). Either output may be null or empty (that part is not written), not
  // both; two equal outputs are -3. Each part keeps the other part's pages in the file, unreachable,
  // until it is optimised. Optimised (each output written, both before either replaces a file).
  void Split(const char* input, const char* firstOutput, const char* secondOutput, long page) const;
  // Removes, or keeps only, the pages firstPage..lastPage: -3 unless firstPage <= lastPage < page
  // count, and for DeletePages unless at least one page remains. Links, bookmarks and named
  // destinations no longer lead to the removed pages (bookmarks stay, without their destination);
  // the structure tree and article threads are dropped. The removed pages themselves stay in the
  // file, unreachable, until it is optimised: the output is no smaller than the input. Optimised.
  void DeletePages(const char* input, const char* output, long firstPage, long lastPage) const;
  void ExtractPages(const char* input, const char* output, long firstPage, long lastPage) const;
  // Turns the pages firstPage..lastPage further clockwise by `rotation` (-3 for a value outside
  // the enumeration), from the rotation they are displayed with, inherited or their own. No turn
  // copies the input unread. Optimised.
  void RotatePages(const char* input, const char* output, long firstPage, long lastPage,
                   prcPageRotation rotation) const;

  // --- Whole-file rewrites --------------------------------------------------------------------

  // Rewrites the file with only the objects reachable from its trailer, renumbered 1, 2, 3, ... in
  // the order of their old numbers. An encrypted input needs every permission (its owner password,
  // or permissions that grant everything; -20 otherwise) and stays encrypted, with its numbers.
  // `password` may be null (empty).
  void Optimize(const char* input, const char* output, const char* password) const;
  // Encrypts with RC4 and the standard security handler; both passwords may be null (empty); an
  // empty owner password takes the user password's place. -18 for an input already encrypted.
  void Encrypt(const char* input, const char* output, const char* userPassword, const char* ownerPassword,
               prcSecEncryption encryption, prcSecAnnotationPerm annotation, prcSecExtractionPerm extraction,
               prcSecModificationPerm modification, prcSecPrintingPerm printing) const;
  // Writes a copy without encryption, its strings in hexadecimal; needs every permission, as
  // Optimize does (-20 otherwise). An input that is not encrypted leaves the output untouched.
  void Decrypt(const char* input, const char* output, const char* password) const;
  // Rewrites the file for page-at-a-time delivery (ISO 32000-1, Annex F). Needs every permission
  // of an encrypted input, as Optimize does (-20 otherwise).
  void Linearize(const char* input, const char* output, const char* password) const;

  // --- Queries --------------------------------------------------------------------------------

  // The digits of the file's "%PDF-x.y" header. Either pointer may be null, not both; both
  // values are written only on success.
  void GetVersionNumber(const char* path, long* major, long* minor) const;
  // 1 when the file is encrypted (also when it opens without a password), else 0.
  int IsEncrypted(const char* path) const;
  // 1 when the file does not open without a password, else 0.
  int HasUserPassword(const char* path) const;
  // 1 when a password is needed to open the file or to hold every permission, else 0.
  int HasPassword(const char* path) const;
  // The number of pages reachable from the page tree. `password` may be null (empty).
  long GetPageCount(const char* path, const char* password) const;
  // The page's visible box in points as displayed (width and height exchanged on a page turned
  // by 90 or 270 degrees). -3 for a page beyond the last, -4 for a page without a MediaBox, of its
  // own or inherited.
  void GetPageSize(const char* path, long page, double* width, double* height) const;
  // -3 for a page beyond the last.
  prcPageRotation GetPageRotation(const char* path, long page) const;
  // The information dictionary's Title, Author, Subject, Keywords, Creator and Producer. Each
  // buffer may be null (skipped), not all six; each given one receives at most bufferSize - 1
  // characters and is NUL-filled up to bufferSize. With bufferSize below 1 nothing is written.
  void GetDocumentInfo(const char* input, const char* password, wchar_t* title, wchar_t* author, wchar_t* subject,
                       wchar_t* keywords, wchar_t* creator, wchar_t* producer, int bufferSize) const;
  // 1 when the first form field holds a signature with a name and a time, else 0. The buffers
  // (each optional, filled as by GetDocumentInfo) receive the signer's name, the date as
  // YYYY/MM/DD, the time as HH:MM:SS and the zone as +HH:MM. -18 for an encrypted file.
  int GetDigitalSignatureInformation(const char* input, const char* password, wchar_t* name, wchar_t* date,
                                     wchar_t* time, wchar_t* zone, int bufferSize) const;

  // --- Document information -------------------------------------------------------------------

  // Each text may be null (the entry is kept); an empty text removes the entry. Optimised.
  void SetDocumentInfo(const char* input, const char* output, const wchar_t* title, const wchar_t* author,
                       const wchar_t* subject, const wchar_t* keywords, const wchar_t* creator,
                       const wchar_t* producer) const;
  // As SetDocumentInfo, and writes the same values as the catalog's XMP metadata. Optimised.
  void SetDocumentInfoXMP(const char* input, const char* output, const wchar_t* title, const wchar_t* author,
                          const wchar_t* subject, const wchar_t* keywords, const wchar_t* creator,
                          const wchar_t* producer) const;

  // --- Text and reports -----------------------------------------------------------------------

  // Writes the text of the pages firstPage..lastPage (clamped to the document) to a text file,
  // each page followed by `pageSeparator` (null: none). `encoding`: -4 UTF-16LE with a byte-order
  // mark, -3 UTF-8, -2 UTF-7, -1 Windows-1252, any other value a code page number. `password`
  // may be null (empty); a wrong password is -18.
  void PDF2Text(const char* input, const char* output, const char* password, long firstPage, long lastPage,
                const char* pageSeparator, long encoding) const;
  // The text of one page inside the rectangle with corners (x1, y1) and (x2, y2), in points: x as
  // the page's box gives it, y measured down from the top edge of the page as displayed. In a new
  // text (free with SysFreeString). -3 for a page beyond the last; a wrong password is -18.
  void PDF2Text(const char* input, const char* password, long page, double x1, double y1, double x2, double y2,
                wchar_t** text) const;
  // The outline tree as XML, in a new text (free with SysFreeString).
  void ExtractAllBookmarks(const char* input, const char* password, wchar_t** xml) const;
  // The document's links as XML, in a new text (free with SysFreeString). A wrong password is -18.
  void ExtractAllHyperlinks(const char* input, const char* password, wchar_t** xml) const;
  // Hands the file to the printer component, which submits it to a CUPS print server: `printer` is
  // a queue name or an IPP address (empty: the default printer); pages count from 0, and a negative
  // lastPage means to the end; `fitToPage` non-zero scales the pages to the paper. -37 for every
  // failure, an unknown printer and a missing component included.
  void PrintToPhysicalPrinter(const char* input, const char* printer, long firstPage, long lastPage, long copies,
                              int fitToPage) const;

  // --- Annotations (each page of firstPage..lastPage gets one; -3 unless lastPage < page count
  //     and firstPage <= lastPage) -------------------------------------------------------------

  // A link to `uri` over the rectangle (x1, y1)-(x2, y2) on the displayed page. Optimised.
  void AddHyperlink(const char* input, const char* output, long firstPage, long lastPage, double x1, double y1,
                    double x2, double y2, const wchar_t* uri, prcAnnotBorderStyle border, unsigned long color) const;
  // A square (`square` non-zero) or circle over the rectangle, with a border `borderWidth` points
  // wide, and `opacity` in percent (0 to 99; any other value is opaque). Raises the file's
  // version to 1.4. Optimised.
  void AddSquareCircle(const char* input, const char* output, long firstPage, long lastPage, double x1, double y1,
                       double x2, double y2, double borderWidth, const wchar_t* contents, const wchar_t* title,
                       const wchar_t* subject, int square, unsigned long interiorColor, unsigned long borderColor,
                       long opacity) const;
  // A note whose 10-point icon has its top-left corner at (x, y); `open` non-zero shows it open.
  // Optimised.
  void AddNote(const char* input, const char* output, long firstPage, long lastPage, double x, double y,
               const wchar_t* contents, const wchar_t* title, const wchar_t* subject, prcNoteIcon icon,
               unsigned long color, int open) const;
  // Embeds the file at `filePath` behind a 10-point icon at (x, y); -3 when the file cannot be
  // read or is empty. Optimised.
  void AddAttachment(const char* input, const char* output, long firstPage, long lastPage, double x, double y,
                     const wchar_t* filePath, const wchar_t* title, const wchar_t* subject, const wchar_t* contents,
                     prcAttachIcon icon, unsigned long color) const;
  // A rubber stamp over the rectangle. Optimised.
  void AddRubberStamp(const char* input, const char* output, long firstPage, long lastPage, double x1, double y1,
                      double x2, double y2, const wchar_t* contents, const wchar_t* title, const wchar_t* subject,
                      prcStampIcon icon, unsigned long color) const;
  // One line of `text` with its top-left corner at (x, y), `fontSize` points high; "%p" becomes the
  // page number and "%P" the page count. Optimised.
  void AddFreeText(const char* input, const char* output, long firstPage, long lastPage, double x, double y,
                   const wchar_t* text, const wchar_t* title, const wchar_t* subject, double fontSize,
                   prcDefaultFont font, unsigned long color) const;

  // --- Page marking ---------------------------------------------------------------------------

  // Draws one line of `text` into the content of the pages firstPage..lastPage, as AddFreeText
  // places it. -3 for a font outside the enumeration. Optimised.
  void AddPDFText(const char* input, const char* output, long firstPage, long lastPage, double x, double y,
                  const wchar_t* text, double fontSize, prcDefaultFont font, unsigned long color) const;
  // Puts a BMP or JPEG picture on every page (or the first only, `firstPageOnly` non-zero), moved
  // by the offsets in inches and scaled to `scalePercent` of its natural size; `reserved` is not
  // used.
  void AddStamp(const char* input, const char* output, const char* stampFile, int firstPageOnly,
                prnStampHPosition horizontal, prnStampVPosition vertical, prnStampZOrder order, double horizontalOffset,
                double verticalOffset, unsigned long reserved, unsigned long scalePercent) const;
  // Draws `text` (lines separated by CR LF; "%p" or "%P" becomes the page count) in the installed
  // font `fontFace`, `fontSize` points, turned `angle` degrees counter-clockwise, with `opacity`
  // in percent, outlined when `outline` is non-zero. Offsets are in inches. `fontOptions` bits:
  // 0x1 embed the font, 0x2 subset it, 0x4 CID-keyed encoding.
  void AddWatermark(const char* input, const char* output, prnWmarkHPosition horizontal, prnWmarkVPosition vertical,
                    prnWmarkZOrder order, prnWmarkAlignment alignment, double horizontalOffset, double verticalOffset,
                    int firstPageOnly, const wchar_t* fontFace, long fontSize, long fontOptions, long angle,
                    unsigned long color, long opacity, int outline, const wchar_t* text) const;
  // An interactive form with one text field `fieldName` at the same rectangle on every page, in
  // the page's own space (points, y upward). Optimised.
  void AddAcroFormTextField(const char* input, const char* output, double left, double top, double right, double bottom,
                            const char* fieldName) const;
  // A script (JavaScript text) run on the document event. -4 for an event outside the
  // enumeration. Optimised.
  void AddDocumentJavaScript(const char* input, const char* output, const wchar_t* script,
                             prcJSDocActionType event) const;
  // A text field shown on paper only: `script` (a script, or the path of a script file) fills it
  // before printing and the field is hidden again after. Optimised.
  void AddDateTimeTextForPrint(const char* input, const char* output, const wchar_t* script, double left, double top,
                               double right, double bottom, const char* fieldName) const;
  // Appends a bookmark to `page` as the last child at `depth` (0: top level); `open` non-zero
  // shows the parent's children. Optimised.
  void AppendBookmark(const char* input, const char* output, const wchar_t* title, long depth, long page,
                      prcZoomType zoom, int open) const;
  // Removes the outline tree. Needs every permission (-20 otherwise). Optimised.
  void DeleteAllBookmarks(const char* input, const char* output, const char* password) const;
  // Signs the file with a detached PKCS#7 signature made with the PKCS#12 identity at
  // `identityFile`. `visible` non-zero shows the BMP picture `bitmapFile` at `scalePercent`, its
  // left edge at `left` and its top `top` points below the top of the first page. -38 when the
  // signature cannot be made.
  void AddDigitalSignature(const char* input, const char* output, const wchar_t* identityFile,
                           const wchar_t* identityPassword, const wchar_t* contact, const wchar_t* location,
                           const wchar_t* reason, int visible, long scalePercent, double left, double top,
                           const char* bitmapFile) const;

 private:
  std::unique_ptr<CPDFProcessorImpl> impl_;
};

// Releases a text returned by an operation through `wchar_t**`. Null is accepted.
PIVRA_API void SysFreeString(wchar_t* text);

}  // namespace zel::pivra::processor
