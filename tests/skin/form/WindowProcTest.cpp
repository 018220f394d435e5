// The component's window procedure on the headless backend: which messages it
// passes on to the form's own handling, in which order it acts, activation,
// sizing with and without full-window dragging, and the menu-item settings it
// keeps for its popup menus. A hook installed before the component stands for
// the form's own handling: it sees what the component passes on, when it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "platform/headless/Driver.h"

namespace {

using formtest::FrameFixture;
using platform::Bitmap;
using platform::Message;
using platform::Point;
using platform::Rect;
using namespace skin;
namespace headless = platform::headless;

class WindowProc : public FrameFixture {
 protected:
  // The form goes before the log its own handling writes to.
  ~WindowProc() override {
    skinForm.reset();
    form.reset();
  }
  // A skinned 300 x 200 form whose own handling logs every message it gets.
  TskSkinForm& Watched(bool skinned = true, platform::BorderStyle border = platform::BorderStyle::Sizeable) {
    Behind = [this](platform::Window&, Message& m) {
      seen.push_back(m.msg);
      if (onDefault) onDefault(m);
      return false;
    };
    return MakeForm(300, 200, skinned, border);
  }
  bool Seen(std::uint32_t message) const { return std::find(seen.begin(), seen.end(), message) != seen.end(); }
  TskActiveSkinObject* Caption() {
    for (auto& o : skinForm->ObjectList)
      if (o->IsCaption()) return o.get();
    return nullptr;
  }
  std::vector<std::uint32_t> seen;
  std::function<void(Message&)> onDefault;
};

// Messages the component answers itself, and messages it hands on.
TEST_F(WindowProc, WhatIsPassedOnAndWhatIsNot) {
  Watched();
  Activate();
  Bitmap client(10, 10);
  Rect calc{0, 0, 300, 200};
  struct Case {
    const char* name;
    std::uint32_t msg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool passedOn;
  };
  const Case cases[] = {
      {"kNCCalcSize", msg::kNCCalcSize, 0, reinterpret_cast<std::intptr_t>(&calc), false},
      {"kNCHitTest", msg::kNCHitTest, 0, platform::PointToParam(ToScreen({150, 100})), false},
      {"kNCPaint", msg::kNCPaint, 0, 0, false},
      {"kEraseBackground", msg::kEraseBackground, 0, reinterpret_cast<std::intptr_t>(&client), false},
      {"kNCActivate", msg::kNCActivate, 1, 0, false},
      {"kSysCommand SC_KEYMENU", msg::kSysCommand, msg::kScKeyMenu, 0, false},
      {"kSysCommand SC_MINIMIZE", msg::kSysCommand, msg::kScMinimize, 0, true},
      {"kSysCommand SC_MAXIMIZE", msg::kSysCommand, msg::kScMaximize, 0, true},
      {"kSysCommand SC_RESTORE", msg::kSysCommand, msg::kScRestore, 0, true},
      {"kSyncPaint (not rolled up)", msg::kSyncPaint, 0, 0, true},
      {"kActivate", msg::kActivate, 1, 0, true},
      {"kSetText", msg::kSetText, 0, 0, true},
      {"kSize", msg::kSize, 0, 0, true},
      {"kNCLButtonDown", msg::kNCLButtonDown, std::uintptr_t(hit::kObject), 0, true},
      {"kEnterSizeMove", msg::kEnterSizeMove, 0, 0, true},
      {"kExitSizeMove", msg::kExitSizeMove, 0, 0, true},
  };
  for (const Case& c : cases) {
    seen.clear();
    form->Perform(c.msg, c.wParam, c.lParam);
    EXPECT_EQ(Seen(c.msg), c.passedOn) << c.name;
  }
}

// kActivate, kSetText, kSize and the mouse are handled after the form's own
// handling has had them: what it sees is the state before the component acts.
TEST_F(WindowProc, ActsAfterTheFormsOwnHandling) {
  Watched();
  std::vector<std::string> order;
  skinForm->OnActivate = [&](TskSkinForm&) { order.push_back("OnActivate"); };
  onDefault = [&](Message& m) {
    if (m.msg == msg::kActivate) order.push_back("form");
  };
  Activate();
  EXPECT_EQ(order, (std::vector<std::string>{"form", "OnActivate"}));

  // The new caption reaches the screen after the form has the text.
  const Bitmap before = headless::PresentedFrame(*form);
  bool oldFrameShown = false;
  onDefault = [&](Message& m) {
    if (m.msg == msg::kSetText) oldFrameShown = headless::PresentedFrame(*form) == before;
  };
  form->SetCaption("运单 TW-2026-0001");
  EXPECT_TRUE(oldFrameShown);
  EXPECT_NE(headless::PresentedFrame(*form), before);

  // The layout follows a new size after the form has seen it.
  int widthSeen = 0;
  onDefault = [&](Message& m) {
    if (m.msg == msg::kSize) widthSeen = skinForm->Layout().Width;
  };
  const Rect b = form->BoundsRect();
  form->SetBounds({b.left, b.top, b.left + 400, b.bottom});
  form->Perform(msg::kSize, 0, 0);
  EXPECT_EQ(widthSeen, 300);
  EXPECT_EQ(skinForm->Layout().Width, 400);

  // A press on the close button reaches the button after the form's handling.
  auto& close = dynamic_cast<TskSkinButtonObject&>(Object("closebutton"));
  const Point p = Centre(close.ObjectRect);
  headless::MouseAt(ToScreen(p));
  Send(msg::kNCHitTest, 0, p);
  bool downSeen = true;
  onDefault = [&](Message& m) {
    if (m.msg == msg::kNCLButtonDown) downSeen = close.Down;
  };
  Send(msg::kNCLButtonDown, std::uintptr_t(hit::kObject), p);
  EXPECT_FALSE(downSeen);
  EXPECT_TRUE(close.Down);
}

// A plain form is active when its own handling says so (kActivate); the MDI
// forms keep their flag from kNCActivate, which they also pass on.
TEST_F(WindowProc, ActivationOfPlainAndMDIForms) {
  Watched();
  form->Perform(msg::kNCActivate, 1, 0);
  EXPECT_FALSE(skinForm->IsFormActive());
  Activate();
  EXPECT_TRUE(skinForm->IsFormActive());
  EXPECT_TRUE(Caption()->Active);
  Activate(false);
  EXPECT_FALSE(skinForm->IsFormActive());
  EXPECT_FALSE(Caption()->Active);

  for (platform::FormStyle style : {platform::FormStyle::MDIForm, platform::FormStyle::MDIChild}) {
    skinForm.reset();
    platform::Window frame(platform::FormStyle::MDIForm, nullptr);
    auto mdi = style == platform::FormStyle::MDIForm
                   ? std::make_unique<platform::Window>(platform::FormStyle::MDIForm, nullptr)
                   : std::make_unique<platform::Window>(platform::FormStyle::MDIChild, &frame);
    mdi->SetBounds({0, 0, 300, 200});
    seen.clear();
    mdi->AddMessageHook(Behind);
    TskSkinForm s(*mdi);
    s.SetSkinData(data.get());
    mdi->Perform(msg::kActivate, 1, 0);
    EXPECT_FALSE(s.IsFormActive());
    EXPECT_EQ(mdi->Perform(msg::kNCActivate, 1, 0), 0) << "the form's own answer";
    EXPECT_TRUE(Seen(msg::kNCActivate));
    EXPECT_TRUE(s.IsFormActive());
    mdi->Perform(msg::kNCActivate, 0, 0);
    EXPECT_FALSE(s.IsFormActive());
  }
}

// Every re-evaluation of the activation fires OnActivate or OnDeActivate, also
// when nothing changed.
TEST_F(WindowProc, EveryActivationMessageFiresItsEvent) {
  Watched();
  std::string events;
  skinForm->OnActivate = [&](TskSkinForm&) { events += "A"; };
  skinForm->OnDeActivate = [&](TskSkinForm&) { events += "D"; };
  const struct {
    std::uint32_t msg;
    std::uintptr_t wParam;
    const char* fires;
  } steps[] = {
      {msg::kActivate, 1, "A"},   {msg::kActivate, 1, "A"},   {msg::kNCActivate, 1, "A"},
      {msg::kNCActivate, 0, "A"},  // the form's activation is still on
      {msg::kActivate, 0, "D"},   {msg::kNCActivate, 0, "D"}, {msg::kActivate, 0, "D"},
  };
  for (const auto& s : steps) {
    events.clear();
    form->Perform(s.msg, s.wParam, 0);
    EXPECT_EQ(events, s.fires) << std::hex << s.msg << " " << s.wParam;
  }
}

// With full-window dragging the frame is laid out for every proposed size
// (after the form's own handling has had its say about it), and the size
// message that follows is only passed on; an outline drag lays the frame out
// on the size message.
TEST_F(WindowProc, SizingWithAndWithoutFullWindowDrag) {
  Watched();
  Activate();
  // The form's own handling holds the width to 480 at most.
  onDefault = [&](Message& m) {
    if (m.msg != msg::kSizing) return;
    auto* r = reinterpret_cast<Rect*>(m.lParam);
    r->right = std::min(r->right, r->left + 480);
  };
  headless::SetFullWindowDrag(true);
  std::vector<int> widths;
  form->Perform(msg::kEnterSizeMove, 0, 0);
  for (int w : {340, 520}) {
    const Rect b = form->BoundsRect();
    Rect proposed{b.left, b.top, b.left + w, b.top + 250};
    form->Perform(msg::kSizing, 0, reinterpret_cast<std::intptr_t>(&proposed));
    widths.push_back(skinForm->Layout().Width);
    EXPECT_EQ(skinForm->Layout().Height, 250);
  }
  EXPECT_EQ(widths, (std::vector<int>{340, 480}));
  // A size message inside the drag does not lay the frame out again.
  const Rect b = form->BoundsRect();
  form->SetBounds({b.left, b.top, b.left + 410, b.top + 260});
  seen.clear();
  form->Perform(msg::kSize, 0, 0);
  EXPECT_TRUE(Seen(msg::kSize));
  EXPECT_EQ(skinForm->Layout().Width, 480);
  form->Perform(msg::kExitSizeMove, 0, 0);

  // Outline dragging: kSizing is only passed on; the size message lays out.
  headless::SetFullWindowDrag(false);
  headless::SizeWindow(*form, {{360, 230}, {370, 240}});
  EXPECT_EQ(skinForm->Layout().Width, 370);
  EXPECT_EQ(skinForm->Layout().Height, 240);
  EXPECT_EQ(form->BoundsRect().Width(), 370);
}

// A rolled-up frame answers kSyncPaint itself by repainting its frame.
TEST_F(WindowProc, SyncPaintWhileRolledUp) {
  Watched();
  Activate();
  skinForm->SetRollUp(true);
  ASSERT_TRUE(skinForm->RolledUp());
  form->PresentFrame(Bitmap(1, 1), {});
  seen.clear();
  EXPECT_EQ(form->Perform(msg::kSyncPaint, 0, 0), 0);
  EXPECT_FALSE(Seen(msg::kSyncPaint));
  EXPECT_EQ(headless::PresentedFrame(*form).Height(), skinForm->MinFrameHeight());
}

// The popup menus' item settings are kept by the form's SkinMenu.
TEST_F(WindowProc, MenuItemSettingsAreTheSkinMenus) {
  TskSkinForm& s = MakeForm(300, 200);
  EXPECT_TRUE(s.UseSkinFontInMenu());
  EXPECT_EQ(s.DefMenuItemHeight(), 20);
  EXPECT_EQ(s.DefMenuItemFont().name, "Arial");
  EXPECT_EQ(s.DefMenuItemFont().height, 14);
  EXPECT_EQ(s.DefMenuItemFont().style, 0);
  s.SetUseSkinFontInMenu(false);
  EXPECT_FALSE(s.SkinMenu().UseItemSkinFont);
  for (int ignored : {0, -5}) {
    s.SetDefMenuItemHeight(ignored);
    EXPECT_EQ(s.SkinMenu().ItemHeight, 20) << ignored;
  }
  s.SetDefMenuItemHeight(26);
  EXPECT_EQ(s.SkinMenu().ItemHeight, 26);
  s.SetDefMenuItemFont({"Tahoma", 12, platform::fontstyle::kBold, 1});
  EXPECT_EQ(s.SkinMenu().ItemFont.name, "Tahoma");
  EXPECT_EQ(s.SkinMenu().ItemFont.style, platform::fontstyle::kBold);
}

}  // namespace
