// The program's icon as a window's caption shows it: at the desktop's small-icon
// size, drawn over what lies beneath it.
#pragma once
#include "platform/Bitmap.h"
#include "platform/Types.h"

namespace platform {

// The desktop's small-icon size.
Point SmallIconSize();

// Draws the program's icon (its own, else the desktop's standard program icon)
// at the small-icon size with its top-left corner at `at` into `target`; its
// transparent parts leave the target's pixels.
void DrawSmallIcon(Bitmap& target, Point at);

}  // namespace platform
