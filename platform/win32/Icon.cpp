#include "platform/Icon.h"

#include <vector>

#include "Backend.h"

namespace platform {

Point SmallIconSize() {
  // A desktop without a small-icon size has the caption buttons' size.
  const int w = GetSystemMetrics(SM_CXSMICON), h = GetSystemMetrics(SM_CYSMICON);
  return {w ? w : GetSystemMetrics(SM_CXSIZE), h ? h : GetSystemMetrics(SM_CYSIZE)};
}

namespace {
// The program's icon copied once at the small-icon size.
HICON SmallIcon() {
  static HICON icon = [] {
    const Point size = SmallIconSize();
    HICON own = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    HICON source = own ? own : LoadIconW(nullptr, IDI_APPLICATION);
    return static_cast<HICON>(CopyImage(source, IMAGE_ICON, size.x, size.y, LR_COPYFROMRESOURCE));
  }();
  return icon;
}
}  // namespace

void DrawSmallIcon(Bitmap& target, Point at) {
  HICON icon = SmallIcon();
  const Point size = SmallIconSize();
  if (!icon || size.x <= 0 || size.y <= 0) return;
  // The target's pixels beneath go into a device bitmap, the icon is drawn
  // over them as the system draws it, and the result comes back.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  const BITMAPINFO bi = win32::Dib32Info(size.x, size.y);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib || !bits) {
    DeleteDC(dc);
    return;
  }
  auto* px = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      px[std::size_t(y) * std::size_t(size.x) + std::size_t(x)] =
          win32::SwapDibPixel(std::uint32_t(target.Pixel(at.x + x, at.y + y)));
  HGDIOBJ old = SelectObject(dc, dib);
  DrawIconEx(dc, 0, 0, icon, size.x, size.y, 0, nullptr, DI_NORMAL);
  GdiFlush();
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      target.SetPixel(at.x + x, at.y + y,
                      Colour(win32::SwapDibPixel(px[std::size_t(y) * std::size_t(size.x) + std::size_t(x)]) & 0xFFFFFF));
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
}

}  // namespace platform
