// Reads arbitrary bytes as RTF into a rich text, writes it out, reads that again and lays it out
// on a narrow page. No input may crash, hang or allocate without bound, and what the writer
// writes must read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ctrl/RichLayout.h"
#include "platform/ctrl/RichTextRtf.h"
#include "platform/gdi/PrinterDC.h"

// Fontconfig keeps what it found for each face name asked for until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CRichText text;
  RtfRead(std::string_view(reinterpret_cast<const char*>(data), size), text);
  CRichText again;
  if (!RtfRead(RtfWrite(text, 0, text.GetLength()), again) || again.Text() != text.Text()) std::abort();
  static CPreviewDC dc;
  CRichLayout layout(text, dc);
  layout.Layout(0, layout.TwipsToX(2880), layout.TwipsToY(14400));
  return 0;
}
