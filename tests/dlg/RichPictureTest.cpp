// Pictures in a rich text: the RTF reader on \pict groups (PNG and JPEG in hex or binary, the
// kinds it skips, damaged and oversized pictures, names of files it must never open), the writer's
// PNG form read back, and a picture laid out and drawn at its size on a printer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/ctrl/RichLayout.h"
#include "platform/ctrl/RichTextRtf.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/RecordingDC.h"
#include "testkit/Pictures.h"
#include "testkit/Testkit.h"

namespace {

// Writes two digits a byte, high half first, so 0x89 gives "89". The cast matters where char is
// signed: a byte from 0x80 up would otherwise give a negative index.
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 15];
  }
  return out;
}

// The text with each picture shown as '#', and the pictures.
std::string Shown(const CRichText& text, std::vector<RichPicturePtr>* pictures = nullptr) {
  std::string out;
  // A picture takes one position of the text and hangs on the character format there, so one pass
  // keeps text and pictures in step. Pictures are appended in text order.
  for (int i = 0; i < text.GetLength(); ++i) {
    const RichPicturePtr& picture = text.CharFormatAt(i).pPicture;
    if (picture && pictures) pictures->push_back(picture);
    out += picture ? '#' : text.Text()[static_cast<size_t>(i)];
  }
  return out;
}

TEST(RichPicture, PictureGroupsReadSkippedOrRefused) {
  const std::string png = testkit::PictureFile("png", 8, 4, RGB(255, 0, 0), RGB(0, 0, 255));
  const std::string jpeg = testkit::PictureFile("jpeg", 8, 4, RGB(255, 0, 0), RGB(0, 0, 255));
  const std::string huge = testkit::PngDeclaring(png, 30000, 30000);
  testkit::TempDir dir;
  const std::string file = dir.file("linked.png");
  // The file exists and holds a good picture, so a reader that opened it would give a # in place
  // of the field's result r.
  testkit::WriteFile(file, png);
  struct Case {
    const char* name;
    std::string rtf;
    std::string shown;
    // Without a goal size a pixel counts as 1440 / 96 = 15 twips, so 8 x 4 pixels are 120 x 60.
    // Scaling works on the goal: 300 x 150 at 50 and 200 percent is 150 x 300. Cases that read no
    // picture leave this empty, and it is not compared.
    CSize twips;  // of the picture read
  } cases[] = {
      {"PNG in hex", "{\\rtf1 a{\\pict\\pngblip\\picw8\\pich4\\picwgoal300\\pichgoal150\r\n" + Hex(png) + "\r\n}b}", "a#b", {300, 150}},
      {"scaled", "{\\rtf1 a{\\pict\\pngblip\\picwgoal300\\pichgoal150\\picscalex50\\picscaley200 " + Hex(png) + "}b}", "a#b", {150, 300}},
      {"JPEG at its own size", "{\\rtf1 a{\\pict\\jpegblip " + Hex(jpeg) + "}b}", "a#b", {120, 60}},
      {"PNG after \\bin", "{\\rtf1 a{\\pict\\pngblip\\bin" + std::to_string(png.size()) + " " + png + "}b}", "a#b", {120, 60}},
      {"id and properties of a picture", "{\\rtf1 a{\\pict{\\*\\blipuid 0123}{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}\\pngblip " + Hex(png) + "}b}",
       "a#b", {120, 60}},
      {"drawing object's picture, read once", "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip " + Hex(png) + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}b}",
       "a#b", {120, 60}},
      {"damaged data", "{\\rtf1 a{\\pict\\pngblip 89504E470D0A1A0A0000000D49484452FFFF}b}", "ab", {}},
      {"PNG cut short", "{\\rtf1 a{\\pict\\pngblip " + Hex(png.substr(0, png.size() - 20)) + "}b}", "ab", {}},
      {"a metafile", "{\\rtf1 a{\\pict\\wmetafile8\\picw10\\pich10 010009000003}b}", "ab", {}},
      {"no kind", "{\\rtf1 a{\\pict " + Hex(png) + "}b}", "ab", {}},
      {"PNG data called JPEG", "{\\rtf1 a{\\pict\\jpegblip " + Hex(png) + "}b}", "ab", {}},
      {"declared size beyond the limit (a number past 32 bits)", "{\\rtf1 a{\\pict\\pngblip\\picwgoal99999999999\\pichgoal150 " + Hex(png) + "}b}", "ab", {}},
      {"pixels beyond the limit", "{\\rtf1 a{\\pict\\pngblip " + Hex(huge) + "}b}", "ab", {}},
      {"\\bin longer than the text", "{\\rtf1 a{\\pict\\pngblip\\bin99999999 " + png.substr(0, 30), "a", {}},
      {"group never closed", "{\\rtf1 a{\\pict\\pngblip " + Hex(png), "a", {}},
      {"field naming a picture file", "{\\rtf1 a{\\field{\\*\\fldinst INCLUDEPICTURE \"" + file + "\" \\\\d}{\\fldrslt r}}b}", "arb", {}},
      {"embedded object", "{\\rtf1 a{\\object\\objemb{\\*\\objclass Package}{\\*\\objdata 01050000}{\\result r}}b}", "ab", {}},
  };
  // Each case reads into a fresh text. A refused picture costs only itself, as the b after its
  // group is still read; the two inputs that end inside the picture group have no b to reach.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRichText text;
    RtfRead(c.rtf, text);
    std::vector<RichPicturePtr> pictures;
    EXPECT_EQ(Shown(text, &pictures), c.shown);
    // The comparison above has already failed if a picture was expected, so skipping hides
    // nothing.
    if (pictures.empty()) continue;
    EXPECT_EQ(pictures[0]->GetSizeTwips(), c.twips);
    // Goal and scale change the size in twips and leave the pixels alone.
    EXPECT_EQ(pictures[0]->GetPixelSize(), CSize(8, 4));
  }
}

TEST(RichPicture, WrittenAsPngAndReadBackWithItsPixels) {
  const std::string png = testkit::PictureFile("png", 8, 4, RGB(255, 0, 0), RGB(0, 0, 255));
  CRichText text;
  // One picture has a goal size and the other none, so the writer has to keep 300 x 150 and 120 x
  // 60 apart. The pictures also follow each other directly, with no text to separate them.
  RtfRead("{\\rtf1 Fe {\\b Ka}{\\pict\\pngblip\\picwgoal300\\pichgoal150 " + Hex(png) + "}{\\pict\\pngblip " + Hex(png) + "} end}", text);
  ASSERT_EQ(Shown(text), "Fe Ka## end");
  const std::string rtf = RtfWrite(text, 0, text.GetLength());
  CRichText again;
  ASSERT_TRUE(RtfRead(rtf, again));
  std::vector<RichPicturePtr> pictures;
  EXPECT_EQ(Shown(again, &pictures), "Fe Ka## end");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0]->GetSizeTwips(), CSize(300, 150));
  EXPECT_EQ(pictures[1]->GetSizeTwips(), CSize(120, 60));
  EXPECT_TRUE(again.CharFormatAt(3).bBold);
  // Declared after the pictures, so the DC is destroyed first and the bitmap does not go away
  // while selected into it.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(&pictures[0]->Bitmap());
  // Opposite corners differ in color, so swapped red and blue channels or a picture turned round
  // would show.
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(7, 3), RGB(0, 0, 255));
  // Written again, the same text: nothing was lost or added on the way.
  EXPECT_EQ(RtfWrite(again, 0, again.GetLength()), rtf);
}

TEST(RichPicture, LaidOutAndDrawnAtItsSizeOnAPrinter) {
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 40, 30));
  CRichText text;
  RtfRead("{\\rtf1 ab}", text);
  // The empty range at 1 inserts between a and b without replacing either.
  text.ReplaceWithPicture(1, 1, CRichPicture::Create(bitmap.GetSafeHandle()));
  ASSERT_EQ(Shown(text), "a#b");
  CRecordingDC dc(A4PrinterCaps(600));
  CRichLayout layout(text, dc);
  const auto lines = layout.Layout(0, layout.TwipsToX(9000));
  ASSERT_EQ(lines.size(), 1u);
  // 40 x 30 screen pixels are 600 x 450 twips, 250 x 188 dots at 600 dpi, standing on the base line.
  EXPECT_EQ(layout.XOf(lines[0], 2) - layout.XOf(lines[0], 1), 250);
  // 450 twips at 600 dpi come to 450 x 600 / 1440 = 187.5 dots, so the line must reach at least
  // 187 above its base line.
  EXPECT_GE(lines[0].nAscent, 187);
  layout.Draw(dc, lines[0], 100, 200);
  int blits = 0;
  for (const CString& call : dc.GetCallTexts()) {
    // Text output is recorded too and is passed over. The eight numbers read below are the
    // target's four edges, then the source's.
    if (call.Left(11) != "StretchBlt(") continue;
    ++blits;
    int l, t, r, b, sl, st, sr, sb;
    ASSERT_EQ(std::sscanf(call, "StretchBlt(%d,%d,%d,%d,%d,%d,%d,%d", &l, &t, &r, &b, &sl, &st, &sr, &sb), 8) << call.GetString();
    EXPECT_EQ(r - l, 250);
    EXPECT_EQ(b - t, 187);
    // Draw was given 200 as the top of the line, so the base line is at 200 + nAscent, and the
    // picture's lower edge must meet it.
    EXPECT_EQ(b, 200 + lines[0].nAscent);
    EXPECT_EQ(CRect(sl, st, sr, sb), CRect(0, 0, 40, 30));
  }
  // Without this count the loop would also pass when no picture was drawn.
  EXPECT_EQ(blits, 1);
  // Plain text never makes a picture: the picture's character typed is dropped.
  EXPECT_EQ(text.ReplacePlain(0, 0, std::string("x") + kRichObjectChar), 1);
  // Two characters were handed in and the 1 returned counts the x alone; the picture already in
  // the text moves along by one.
  EXPECT_EQ(Shown(text), "xa#b");
}

TEST(RichPicture, SignaturesAndLimitsChosenBeforeDecoding) {
  const std::string png = testkit::PictureFile("png", 8, 4, RGB(255, 0, 0), RGB(0, 0, 255));
  // The span points into the string without owning it. Where the string is a temporary, as in
  // several calls below, it lasts until the end of the full expression, so the span must be used
  // there and not stored.
  auto bytes = [](const std::string& s) { return std::span<const BYTE>(reinterpret_cast<const BYTE*>(s.data()), s.size()); };
  EXPECT_EQ(PictureFormatOf(bytes(png)), PictureFormat::png);
  EXPECT_EQ(PictureFormatOf(bytes(testkit::PictureFile("jpeg", 8, 4, 0, 0))), PictureFormat::jpeg);
  EXPECT_EQ(PictureFormatOf(bytes(testkit::PictureFile("bmp", 8, 4, 0, 0))), PictureFormat::bmp);
  EXPECT_EQ(PictureFormatOf(bytes("GIF89a....")), PictureFormat::gif);
  EXPECT_EQ(PictureFormatOf(bytes("<svg xmlns=\"http://www.w3.org/2000/svg\"/>")), PictureFormat::unknown);
  // The literal is split because E would otherwise be read as another digit of the hex escape.
  EXPECT_EQ(PictureFormatOf(bytes("\x7f" "ELF")), PictureFormat::unknown);
  CBitmap bitmap;
  // The third argument is the kind expected, so sound PNG data is refused when JPEG was asked for;
  // left out, the data decides.
  EXPECT_EQ(DecodePicture(bytes(png), bitmap, PictureFormat::jpeg), PictureResult::notPicture);
  EXPECT_EQ(DecodePicture(bytes(png), bitmap), PictureResult::ok);
  EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(8, 4));
  // Sizes at and past each limit.
  EXPECT_TRUE(PictureFitsLimits(kMaxPictureSide, kMaxPicturePixels / kMaxPictureSide));
  // One past the side limit fails although it has few pixels, and 4097 x 4096 fails with 16781312
  // of them. A side of 0 is refused as well.
  EXPECT_FALSE(PictureFitsLimits(kMaxPictureSide + 1, 1));
  EXPECT_FALSE(PictureFitsLimits(4097, 4096));
  EXPECT_FALSE(PictureFitsLimits(0, 10));
  EXPECT_EQ(DecodePicture(bytes(testkit::PngDeclaring(png, 30000, 30000)), bitmap), PictureResult::tooLarge);
  // The last 12 bytes of a PNG are its IEND chunk: length, type and checksum, four bytes each,
  // with no data.
  EXPECT_EQ(DecodePicture(bytes(png.substr(0, png.size() - 12)), bitmap), PictureResult::damaged);  // no end chunk
  const std::string jpeg = testkit::PictureFile("jpeg", 64, 64, RGB(255, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(DecodePicture(bytes(jpeg), bitmap), PictureResult::ok);
  EXPECT_EQ(DecodePicture(bytes(jpeg.substr(0, jpeg.size() - 40)), bitmap), PictureResult::damaged);
  // A GIF that declares a screen of 65535 x 65535 is refused before its pixels are made.
  const std::string gif = std::string("GIF89a\xff\xff\xff\xff\x00\x00\x00", 13) + std::string(",\0\0\0\0\xff\xff\xff\xff\0\x02\x02\x44\x01\0;", 16);
  // The GIF's two parts are built with the lengths 13 and 16 because a zero byte would otherwise
  // end the literal early.
  EXPECT_EQ(DecodePicture(bytes(gif), bitmap), PictureResult::tooLarge);
}

} // namespace
