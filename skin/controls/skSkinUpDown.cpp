#include "skin/controls/skSkinUpDown.h"

#include <algorithm>

#include "controls/skCtrlDraw.h"
#include "platform/Input.h"
#include "platform/SysColors.h"

namespace skin {

using platform::Bitmap;

namespace {
constexpr int kCreateWidth = 32, kCreateHeight = 16;
}  // namespace

TskSkinUpDown::TskSkinUpDown(platform::Window& parent) : TskSkinCustomControl(parent) {
  SkinDataName = "hupdown";
  SetBounds(0, 0, kCreateWidth, kCreateHeight);
}

void TskSkinUpDown::SetOrientation(TUDOrientation orientation) {
  Orientation_ = orientation;
  Invalidate();
}

void TskSkinUpDown::SetRange(int min, int max) {
  Min_ = min;
  Max_ = std::max(min, max);
  SetPosition(Position_);
}

void TskSkinUpDown::SetPosition(int position) {
  const int p = std::clamp(position, Min_, Max_);
  if (p == Position_) return;
  Position_ = p;
  if (OnChange) OnChange(*this);
}

void TskSkinUpDown::ReadSkinRecord() {
  TskSkinCustomControl::ReadSkinRecord();
  AcceptOnly<TskDataSkinUpDownControl>();
}

Rect TskSkinUpDown::UpButtonRect() const {
  if (Orientation_ == TUDOrientation::udVertical) return {0, 0, Width(), Height() / 2};
  return {Width() / 2, 0, Width(), Height()};
}

Rect TskSkinUpDown::DownButtonRect() const {
  if (Orientation_ == TUDOrientation::udVertical) return {0, Height() / 2, Width(), Height()};
  return {0, 0, Width() / 2, Height()};
}

void TskSkinUpDown::DrawDefault(Bitmap& bitmap) {
  TskSkinCustomControl::DrawDefault(bitmap);
  const Colour text = platform::SysColor(Enabled() ? platform::SysColour::BtnText : platform::SysColour::BtnShadow);
  const bool vertical = Orientation_ == TUDOrientation::udVertical;
  DrawEdge3D(bitmap, UpButtonRect(), Pressed_ != Part::Up);
  DrawEdge3D(bitmap, DownButtonRect(), Pressed_ != Part::Down);
  DrawArrow(bitmap, UpButtonRect(), text, vertical ? kArrowUp : kArrowRight);
  DrawArrow(bitmap, DownButtonRect(), text, vertical ? kArrowDown : kArrowLeft);
}

void TskSkinUpDown::DrawSkin(Bitmap& bitmap) {
  TskSkinCustomControl::DrawSkin(bitmap);
  const auto* r = SkinRecordAs<TskDataSkinUpDownControl>();
  if (!r || !Picture) return;
  // The control keeps the skin rectangle's size, so the halves are the record's.
  DrawUpDownButtons(bitmap, Picture, *r, UpButtonRect(), DownButtonRect(), Part::Up, Part::Down, Hot_, Pressed_);
}

TskSkinUpDown::Part TskSkinUpDown::PartAt(int x, int y) const {
  auto in = [&](const Rect& r) { return r.Contains({x, y}); };
  if (in(UpButtonRect())) return Part::Up;
  if (in(DownButtonRect())) return Part::Down;
  return Part::None;
}

void TskSkinUpDown::MouseDown(TMouseButton button, int x, int y) {
  if (button != TMouseButton::mbLeft) return;
  Pressed_ = PartAt(x, y);
  if (Pressed_ == Part::Up) {
    SetPosition(Position_ + Increment);
    if (OnUpButtonClick) OnUpButtonClick(*this);
  } else if (Pressed_ == Part::Down) {
    SetPosition(Position_ - Increment);
    if (OnDownButtonClick) OnDownButtonClick(*this);
  } else {
    return;
  }
  platform::SetCapture(*this);
  Invalidate();
}

void TskSkinUpDown::MouseUp(TMouseButton button, int, int) {
  if (button != TMouseButton::mbLeft || Pressed_ == Part::None) return;
  Pressed_ = Part::None;
  if (platform::CaptureWindow() == this) platform::ReleaseCapture();
  Invalidate();
}

void TskSkinUpDown::MouseMove(int x, int y) {
  const Part hot = PartAt(x, y);
  if (hot == Hot_) return;
  Hot_ = hot;
  Invalidate();
}

void TskSkinUpDown::MouseLeave() {
  TskSkinCustomControl::MouseLeave();
  Hot_ = Part::None;
  Invalidate();
}

}  // namespace skin
