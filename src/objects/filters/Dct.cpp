// ISO 32000-1, 7.4.8: baseline and progressive JPEG, decoded from memory by libjpeg into the samples of
// its default output colour space. libjpeg reports a fatal error by calling error_exit, which must not
// return; it jumps back here instead, since an exception may not unwind through the library's C frames.
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <limits>

#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {

namespace {

struct ErrorTrap {
  jpeg_error_mgr manager;  // first, so that libjpeg's pointer to it is a pointer to the trap
  std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }

// Warnings (damaged but readable data) and traces are not the library user's business.
void Quiet(j_common_ptr, int) {}
void QuietOutput(j_common_ptr) {}

enum class Outcome { kDone, kFailed, kTooLarge };

// Runs the decoder. Nothing here has a destructor: libjpeg's errors leave by longjmp, which skips them.
Outcome Run(jpeg_decompress_struct& info, ErrorTrap& trap, std::string_view input, std::size_t limit,
            std::string& output) {
  if (setjmp(trap.jump) != 0) return Outcome::kFailed;
  jpeg_create_decompress(&info);
  // libjpeg's own buffers (whole-image coefficients for progressive data) are bounded like the output.
  info.mem->max_memory_to_use = static_cast<long>(std::min<std::size_t>(limit, std::numeric_limits<long>::max()));
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(input.data()), static_cast<unsigned long>(input.size()));
  jpeg_read_header(&info, TRUE);
  jpeg_calc_output_dimensions(&info);
  const std::size_t rowBytes = std::size_t{info.output_width} * static_cast<std::size_t>(info.output_components);
  if (rowBytes == 0 || info.output_height > limit / rowBytes) return Outcome::kTooLarge;
  jpeg_start_decompress(&info);
  output.resize(rowBytes * info.output_height);
  while (info.output_scanline < info.output_height) {
    auto* row = reinterpret_cast<JSAMPROW>(output.data() + rowBytes * info.output_scanline);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
  }
  jpeg_finish_decompress(&info);
  return Outcome::kDone;
}

}  // namespace

std::string DCTDecode(std::string_view input, std::size_t limit) {
  jpeg_decompress_struct info{};
  ErrorTrap trap{};
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = JumpBack;
  trap.manager.emit_message = Quiet;
  trap.manager.output_message = QuietOutput;
  std::string output;
  const Outcome outcome = Run(info, trap, input, limit, output);
  jpeg_destroy_decompress(&info);
  if (outcome == Outcome::kTooLarge) throw ZosLimitExceeded("Decoded image too large");
  if (outcome == Outcome::kFailed) throw BadStream();
  return output;
}

}  // namespace zel::pivra::objects::filters
