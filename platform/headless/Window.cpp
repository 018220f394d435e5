#include "platform/Window.h"

#include <algorithm>
#include <cstdio>

#include "State.h"
#include "platform/Application.h"
#include "platform/Hints.h"
#include "platform/Input.h"

namespace platform {

// A headless window keeps its properties; it has a nominal frame so that bounds
// and client size differ the way they do on a desktop. As on a desktop, the
// client area is what the window's kNCCalcSize answers for its bounds.
struct Window::Impl {
  std::string caption;
  BorderStyle border = BorderStyle::Sizeable;
  Point position;  // in the parent's client coordinates, or the desktop's
  Point size{328, 268};
  Rect client{4, 24, 324, 264};  // in window coordinates
  bool visible = false;
  bool closed = false;
  std::optional<std::uint8_t> alpha;
  std::vector<std::optional<std::uint8_t>> alphaChanges;
  std::optional<Region> region;
  Bitmap screen;  // the last paint
  bool ownFrame = false;
  Bitmap frame;  // the last presented frame picture
};

namespace {
constexpr int kFrameWidth = 4;     // sizing border, each side
constexpr int kCaptionHeight = 20; // caption bar
constexpr int kToolCaptionHeight = 16;

Rect FrameInsets(BorderStyle style) {
  if (style == BorderStyle::None) return {};
  const bool tool = style == BorderStyle::ToolWindow || style == BorderStyle::SizeToolWin;
  return {kFrameWidth, kFrameWidth + (tool ? kToolCaptionHeight : kCaptionHeight), kFrameWidth, kFrameWidth};
}

// The client rectangle the window answers for an outer size of `size`.
Rect AskClient(Window& window, Point size) {
  Rect r{0, 0, size.x, size.y};
  window.Perform(msg::kNCCalcSize, 0, reinterpret_cast<std::intptr_t>(&r));
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}
}  // namespace

Window::Window() : Window(WindowKind::Form) {}

Window::Window(WindowKind kind) : kind_(kind), impl_(std::make_unique<Impl>()) {
  if (kind == WindowKind::Popup) {
    impl_->border = BorderStyle::None;
    impl_->client = {0, 0, impl_->size.x, impl_->size.y};
  }
  headless::GetState().windows.push_back(this);
  if (kind == WindowKind::Form && Application::Exists()) Application::Instance().AddForm(this);
}

Window::Window(const FormPlacement& placement) : Window(WindowKind::Form) {
  SetBorderStyle(placement.border);
  SetClientSize(placement.clientWidth, placement.clientHeight);
  CenterOnDesktop();
  SetCaption(placement.caption);
}

Window::Window(Window& parent) : kind_(WindowKind::Child), impl_(std::make_unique<Impl>()) {
  impl_->border = BorderStyle::None;
  impl_->size = {0, 0};
  impl_->client = {};
  impl_->visible = true;
  AttachToParent(parent);
}

Window::Window(FormStyle style, Window* mdiFrame) : Window(WindowKind::Form) {
  style_ = style;
  if (style == FormStyle::MDIChild && mdiFrame) AttachToMDIFrame(*mdiFrame);
}

Window::~Window() {
  auto& s = headless::GetState();
  ApplicationHints::WindowDestroyed(*this);
  OrphanChildren();
  DetachFromParent();
  OrphanMDIChildren();
  DetachFromMDIFrame();
  std::erase(s.windows, this);
  std::erase(s.minimizedForms, this);
  if (s.capture == this) s.capture = nullptr;
  if (s.hover == this) s.hover = nullptr;
  if (s.focus == this) s.focus = nullptr;
  if (s.foreground == this) s.foreground = nullptr;
  if (kind_ == WindowKind::Form && Application::Exists()) Application::Instance().RemoveForm(this);
}

void Window::SetBounds(const Rect& bounds) {
  impl_->position = {bounds.left, bounds.top};
  impl_->size = {std::max(0, bounds.Width()), std::max(0, bounds.Height())};
  impl_->client = AskClient(*this, impl_->size);
  Invalidate();
}

Point Window::ClientToScreen(Point p) const {
  const Point local{p.x + impl_->position.x + impl_->client.left, p.y + impl_->position.y + impl_->client.top};
  const Window* outer = parent_ ? parent_ : mdiFrame_;
  return outer ? outer->ClientToScreen(local) : local;
}

Point Window::ScreenToClient(Point p) const {
  const Window* container = parent_ ? parent_ : mdiFrame_;
  const Point outer = container ? container->ScreenToClient(p) : p;
  return {outer.x - impl_->position.x - impl_->client.left, outer.y - impl_->position.y - impl_->client.top};
}

void Window::ShowNoActivate() {
  if (impl_->closed) return;
  // A child stays among its siblings; a top-level window goes to the top.
  if (kind_ != WindowKind::Child) {
    auto& windows = headless::GetState().windows;
    std::erase(windows, this);
    windows.push_back(this);
  }
  impl_->visible = true;
  Invalidate();
}

void Window::Hide() {
  if (!impl_->visible) return;
  impl_->visible = false;
  if (kind_ != WindowKind::Popup) Perform(msg::kShowWindow, 0, 0);
}

// Tests send keys to a window directly (Driver.h's PressKey): there is no keyboard to route.
void Window::TakeFocus() { headless::GetState().focus = this; }

void Window::SetRegion(std::optional<Region> region, bool redraw) {
  impl_->region = std::move(region);
  if (redraw) Invalidate();
}

const std::optional<Region>& Window::WindowRegion() const { return impl_->region; }

void Window::Invalidate() {
  if (!impl_->visible) return;
  Bitmap canvas(impl_->client.Width(), impl_->client.Height());
  const auto param = reinterpret_cast<std::intptr_t>(&canvas);
  if (kind_ == WindowKind::Form) Perform(msg::kEraseBackground, 0, param);
  Perform(msg::kPaint, 0, param);
  impl_->screen = std::move(canvas);
}

void Window::SetOwnFrame(bool own) {
  // The client area is asked for again; the window keeps its outer bounds.
  impl_->ownFrame = own;
  impl_->client = AskClient(*this, impl_->size);
}
bool Window::OwnFrame() const { return impl_->ownFrame; }
void Window::PresentFrame(const Bitmap& frame, const Rect&) { impl_->frame = frame; }

namespace headless {
const Bitmap& WindowImage(const Window& window) { return window.impl().screen; }
const Bitmap& PresentedFrame(const Window& window) { return window.impl().frame; }
const std::vector<std::optional<std::uint8_t>>& AlphaChanges(const Window& window) {
  return window.impl().alphaChanges;
}

void DragWindow(Window& window, Point topLeft) {
  // The system's move loop: the proposed rectangle may be changed by the window.
  window.Perform(msg::kEnterSizeMove, 0, 0);
  const Rect b = window.BoundsRect();
  Rect proposed{topLeft.x, topLeft.y, topLeft.x + b.Width(), topLeft.y + b.Height()};
  window.Perform(msg::kMoving, 0, reinterpret_cast<std::intptr_t>(&proposed));
  window.SetPosition(proposed.left, proposed.top);
  window.Perform(msg::kExitSizeMove, 0, 0);
}

void SizeWindow(Window& window, const std::vector<Point>& sizes) {
  const bool full = FullWindowDrag();
  auto take = [&](const Rect& r) {
    window.SetBounds(r);
    window.Perform(msg::kSize, 0, 0);
  };
  window.Perform(msg::kEnterSizeMove, 0, 0);
  Rect last = window.BoundsRect();
  for (Point size : sizes) {
    const Rect b = window.BoundsRect();
    Rect proposed{b.left, b.top, b.left + size.x, b.top + size.y};
    window.Perform(msg::kSizing, 0, reinterpret_cast<std::intptr_t>(&proposed));
    last = proposed;
    if (full) take(proposed);
  }
  window.Perform(msg::kExitSizeMove, 0, 0);
  if (!full) take(last);
}
}  // namespace headless

const std::string& Window::Caption() const { return impl_->caption; }
void Window::SetCaption(const std::string& caption) {
  impl_->caption = caption;
  Perform(msg::kSetText, 0, reinterpret_cast<std::intptr_t>(impl_->caption.c_str()));
}
BorderStyle Window::GetBorderStyle() const { return impl_->border; }
void Window::SetBorderStyle(BorderStyle style) {
  // The client area keeps its size, as on the desktop.
  const Point client = ClientSize();
  impl_->border = style;
  impl_->client = AskClient(*this, impl_->size);
  SetClientSize(client.x, client.y);
}

Rect Window::BoundsRect() const {
  return {impl_->position.x, impl_->position.y, impl_->position.x + impl_->size.x, impl_->position.y + impl_->size.y};
}

Point Window::ClientSize() const { return {impl_->client.Width(), impl_->client.Height()}; }

void Window::SetClientSize(int width, int height) {
  // The frame around the client area stays as the window last answered it.
  const Point client = ClientSize();
  impl_->size = {std::max(0, impl_->size.x - client.x + width), std::max(0, impl_->size.y - client.y + height)};
  impl_->client = AskClient(*this, impl_->size);
}
void Window::SetPosition(int left, int top) { impl_->position = {left, top}; }

void Window::CenterOnDesktop() {
  const Rect b = BoundsRect();
  const Point desk = DesktopSize();
  SetPosition((desk.x - b.Width()) / 2, (desk.y - b.Height()) / 2);
}

void Window::Show() {
  if (impl_->closed) return;
  if (impl_->visible) {
    MDIActivate();
    return;
  }
  impl_->visible = true;
  if (headless::GetState().echo && kind_ != WindowKind::Child)
    std::fprintf(stderr, "[window] \"%s\" %d x %d at %d, %d\n", impl_->caption.c_str(), impl_->client.Width(),
                 impl_->client.Height(), impl_->position.x, impl_->position.y);
  Perform(msg::kShowWindow, 1, 0);
  if (OnShow) {
    try {
      OnShow();
    } catch (const std::exception& e) {
      if (Application::Exists()) Application::Instance().ShowException(e);
    }
  }
  if (impl_->visible) MDIActivate();
}

bool Window::Visible() const { return impl_->visible; }

void Window::Close() {
  if (impl_->closed) return;
  impl_->closed = true;
  impl_->visible = false;
  // An MDI child's hooks hear of its end while it is still one of the frame's children.
  if (mdiFrame_) {
    Perform(msg::kDestroy, 0, 0);
    DetachFromMDIFrame();
  }
  if (Application::Exists() && Application::Instance().MainForm() == this) Application::Instance().Terminate();
}

bool Window::Closed() const { return impl_->closed; }

std::intptr_t Window::Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  Message m{msg, wParam, lParam, 0};
  Dispatch(m);
  return m.result;
}

void Window::WndProc(Message& message) {
  if (message.msg == msg::kClose) Close();
  // The nominal frame's borders and caption.
  if (message.msg == msg::kNCCalcSize && message.lParam) {
    auto& r = *reinterpret_cast<Rect*>(message.lParam);
    const Rect in = FrameInsets(impl_->border);
    r = {r.left + in.left, r.top + in.top, r.right - in.right, r.bottom - in.bottom};
  }
}

void Window::SetAlpha(std::optional<std::uint8_t> alpha) {
  if (!LayeredWindowsAvailable()) return;
  impl_->alpha = alpha;
  impl_->alphaChanges.push_back(alpha);
}
std::optional<std::uint8_t> Window::Alpha() const { return impl_->alpha; }
void* Window::NativeHandle() const { return const_cast<Window*>(this); }

bool LayeredWindowsAvailable() { return headless::GetState().layeredWindows; }
Point DesktopSize() { return headless::GetState().desktop; }

}  // namespace platform
