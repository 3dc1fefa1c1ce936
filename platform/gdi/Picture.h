// Pictures as files hold them: PNG, JPEG and GIF decoded with gdk-pixbuf, BMP (a file header and a
// DIB) with CBitmap's own reader, each into a bitmap over a white ground; and a bitmap encoded as
// PNG. Only data that starts with its format's signature reaches a decoder, and no picture larger
// than the limits below is decoded: the size is checked before any pixel memory is taken.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "platform/gdi/GdiObject.h"

constexpr size_t kMaxPictureBytes = size_t{32} << 20;  // of a picture's data
constexpr int kMaxPictureSide = 8192;                  // pixels
constexpr long long kMaxPicturePixels = 4096LL * 4096;

enum class PictureFormat { unknown, png, jpeg, gif, bmp };
enum class PictureResult { ok, notPicture, damaged, tooLarge };

PictureFormat PictureFormatOf(std::span<const BYTE> data);  // by the signature at its start
// Decodes data of the given format (PictureFormatOf's when unknown) into bitmap, which is the
// picture only when the result is ok.
PictureResult DecodePicture(std::span<const BYTE> data, CBitmap& bitmap, PictureFormat format = PictureFormat::unknown);
bool PictureFitsLimits(long long nWidth, long long nHeight);
// The bitmap's pixels as a PNG file; empty for a bitmap without pixels.
std::string EncodePng(const CBitmap& bitmap);
