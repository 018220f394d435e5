#include "platform/Icon.h"

namespace platform {

Point SmallIconSize() { return {16, 16}; }

// The standard program icon's look: a window with a blue caption on a
// transparent ground, one pixel in from each edge.
void DrawSmallIcon(Bitmap& target, Point at) {
  const Point size = SmallIconSize();
  for (int y = 1; y < size.y - 1; ++y)
    for (int x = 1; x < size.x - 1; ++x) {
      const bool edge = x == 1 || y == 1 || x == size.x - 2 || y == size.y - 2;
      const Colour c = edge ? Rgb(0, 0, 0) : y < 5 ? Rgb(0, 0, 128) : Rgb(255, 255, 255);
      target.SetPixel(at.x + x, at.y + y, c);
    }
}

}  // namespace platform
