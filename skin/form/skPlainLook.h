// The plain look of the frame's buttons and the menu bar's objects without a
// skin: a lit object is a dark blue frame round a blue-grey fill, lighter
// while hot than while pressed; the 10 x 10 glyphs sit round the centre and
// move one pixel with a press.
#pragma once
#include "platform/Bitmap.h"
#include "platform/SysColors.h"

namespace skin::plainlook {

constexpr platform::Colour kFrame = platform::Rgb(0, 0, 128);
constexpr platform::Colour kDownFill = platform::Rgb(133, 147, 181);
constexpr platform::Colour kHotFill = platform::Rgb(182, 189, 210);

// An object's face of w x h: button face, or lit when `lit` (pressed or hot).
inline platform::Bitmap Face(int w, int h, bool lit, bool pressed) {
  platform::Bitmap image(w, h, platform::SysColor(platform::SysColour::BtnFace));
  if (lit) {
    image.FillRect(image.BoundsRect(), pressed ? kDownFill : kHotFill);
    image.FrameRect(image.BoundsRect(), kFrame);
  }
  return image;
}

// Where a glyph's top-left corner goes on a face.
inline platform::Point GlyphOrigin(const platform::Bitmap& face, bool pressed) {
  constexpr int kGlyphOffsetX = 5, kGlyphOffsetY = 4;
  const int shift = pressed ? 1 : 0;
  return {face.Width() / 2 - kGlyphOffsetX + shift, face.Height() / 2 - kGlyphOffsetY + shift};
}

// A glyph's colour: button text, or greyed when disabled.
inline platform::Colour GlyphColour(bool enabled) {
  return platform::SysColor(enabled ? platform::SysColour::BtnText : platform::SysColour::BtnShadow);
}

}  // namespace skin::plainlook
