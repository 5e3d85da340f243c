#include "framework/WIBImage.h"

WIBPattern::WIBPattern() : isPixmap(0), red(0), green(0), blue(0), pixmap(nullptr) {}
WIBPattern::~WIBPattern() { Clear(); }
void WIBPattern::Clear() {}
void WIBPattern::SetWhite() {}
void WIBPattern::SetBlack() {}
void WIBPattern::SetGrey150() {}
void WIBPattern::SetGrey200() {}
void WIBPattern::SetGrey225() {}
void WIBPattern::LoadPixmap(int32_t) {}

WIBImage::WIBImage() : pixmap(nullptr), gc(nullptr), mask(nullptr), bounds{0, 0, 0, 0}, allocated(0) {}
WIBImage::~WIBImage() { FreeBits(); }
void WIBImage::SetBounds(int16_t width, int16_t height) { bounds = WIBRect{0, 0, height, width}; }
int32_t WIBImage::AllocateBits() { return 0; }
void WIBImage::FreeBits() { allocated = 0; }
int32_t WIBImage::LoadFile(const char*) { return 0; }
int32_t WIBImage::LoadResource(int16_t, int32_t) { return 0; }

WIBPicture::WIBPicture() : flag(0), frame{0, 0, 1, 1} {}
WIBPicture::~WIBPicture() { Dispose(); }
int32_t WIBPicture::LoadResource(int32_t) { return 0; }
int32_t WIBPicture::LoadFile(const char*) { return 0; }
void WIBPicture::Dispose() { FreeBits(); }

void StretchDrawable(GdkDrawable*, GdkGC*, GdkDrawable*, int16_t, int16_t, int16_t, int16_t, int16_t,
                     int16_t, int16_t, int16_t) {}
