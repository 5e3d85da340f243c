#include "framework/View.h"

WIBView::WIBView()
    : gc(nullptr), drawable(nullptr), foreColor{kUnsetPixel, 0, 0, 0}, whiteColor{}, requestedColor{},
      greyColor{}, mask(new WIBRegion), maskStack{nullptr, nullptr}, maskDepth(0), firstChild(nullptr),
      nextSibling(nullptr), frame{0, 0, 0, 0}, visible(0) {}
WIBView::~WIBView() {
  while (maskDepth > 0) mask = maskStack[--maskDepth];
  delete mask;
}
int16_t WIBView::MouseDown(WIBPoint) { return 0; }
void WIBView::DrawLine(const WIBRect&) {}
void WIBView::Draw(WIBImage*, int16_t, const WIBRect&, const WIBRect&) {}
void WIBView::Draw(GdkDrawable*, int16_t, const WIBRect&, const WIBRect&) {}
WIBView* WIBView::GetView() { return this; }
void WIBView::Draw(const char*, int16_t, int16_t, int16_t) {}
void WIBView::Draw(WIBPicture*, const WIBRect&) {}
void WIBView::Show() {
  if (visible) return;
  visible = 1;
  Update();
}
void WIBView::Hide() { visible = 0; }
void WIBView::Update() { DoDraw(); }
void WIBView::DoDraw() {}
void WIBView::MoveTo(int16_t, int16_t) {}
void WIBView::SetSize(int16_t, int16_t) {}
void WIBView::SetForeColor(uint16_t, uint16_t, uint16_t) {}
void WIBView::SetBackColor(uint16_t, uint16_t, uint16_t) {}
void WIBView::SetPattern(const WIBPattern*) {}
void WIBView::PushMask(WIBRegion*) {}
void WIBView::PopMask() {}
void WIBView::ClipRegion(const WIBRegion*) {}
void WIBView::ClipRect(const WIBRect&) {}
void WIBView::FrameRoundRect(const WIBRoundRect&) {}
void WIBView::EraseRect(const WIBRect&) {}
void WIBView::PaintRect(const WIBRect&) {}
void WIBView::PaintPoly(const WIBPoly*) {}
void WIBView::PaintRgn(const WIBRegion*) {}
void WIBView::SetPixel(int16_t, int16_t, uint16_t, uint16_t, uint16_t) {}
int16_t WIBView::StringWidth(const char*) { return 0; }
void WIBView::InstallClip(const WIBRegion*) {}
void WIBView::EnsureForeColor() {}

WIBOffView::WIBOffView() : image(nullptr) {}
WIBOffView::~WIBOffView() = default;
void WIBOffView::SetImage(WIBImage* newImage) { image = newImage; }
void WIBOffView::SetDepth(int16_t) {}
