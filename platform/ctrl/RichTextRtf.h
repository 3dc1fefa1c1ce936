// Rich Text Format in and out of a CRichText. The reader takes groups, font and colour tables,
// character and paragraph words, \'xx and \u escapes and skips destinations it does not know;
// objects and fields show no more than their result text. Pictures are \pict groups of PNG or
// JPEG data (\pngblip, \jpegblip) in hex or after \bin; the reader skips any other kind, a
// damaged one and one beyond the picture limits, and never opens a file or a link that RTF names.
// Input that is not RTF is read as plain text; bad RTF is kept as far as it reads.
#pragma once

#include <string>
#include <string_view>

#include "platform/ctrl/RichText.h"

constexpr int kMaxRtfGroupDepth = 200;

// False when the input broke off (groups nested deeper than kMaxRtfGroupDepth, a "}" with no
// group open); what was read before stays in text.
bool RtfRead(std::string_view rtf, CRichText& text);
// Plain text: each CR LF, CR or LF ends a paragraph.
void PlainRead(std::string_view in, CRichText& text);
// Characters [nStart, nEnd) as an RTF document of their own.
std::string RtfWrite(const CRichText& text, int nStart, int nEnd);
