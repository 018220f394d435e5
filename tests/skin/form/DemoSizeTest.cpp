// The skin demo's window on either backend (headless natively, Win32 under
// Wine): the same form data gives the same outer size. Its client size is set
// while the plain frame is in place, so the window is that size plus the plain
// frame's borders and caption; the skin applied afterwards keeps the outer
// size and makes the client area the skin's.
#include <gtest/gtest.h>

#include "SkinDemo.h"
#include "TempDir.h"
#include "platform/Application.h"
#include "skin/form/skFrameLayout.h"

namespace {

TEST(DemoWindow, SameOuterSizeOnEveryBackend) {
  platform::Application app;
  testing_support::TempDir dir;
  skindemo::SkinDemo demo(dir.File("skin"));
  demo.tray.SetIconVisible(false);
  const platform::Rect b = demo.form.BoundsRect();
  EXPECT_EQ(b.Width(), skindemo::kClientWidth + 2 * skin::kDefaultBorder);
  EXPECT_EQ(b.Height(), skindemo::kClientHeight + skin::kDefaultCaptionHeight + 2 * skin::kDefaultBorder);
  const skin::TskSkinData& s = demo.data;
  ASSERT_TRUE(demo.skinForm.SkinActive());
  EXPECT_EQ(demo.form.ClientSize(), (platform::Point{b.Width() - (s.Picture.Width() - s.clientrect.Width()),
                                                     b.Height() - (s.Picture.Height() - s.clientrect.Height())}));
  demo.form.Show();
  EXPECT_EQ(demo.form.BoundsRect().Width(), b.Width());
  EXPECT_EQ(demo.form.BoundsRect().Height(), b.Height());
}

}  // namespace
