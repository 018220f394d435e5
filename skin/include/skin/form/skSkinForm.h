// TskSkinForm: takes over a form's frame. It hooks the form's messages, lays the
// frame out from the skin for every size, cuts the window to the skin's mask,
// paints the frame (skinned, or plain in system colours without a skin) into an
// off-screen bitmap, answers hit tests and drives the active skin objects.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/Region.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "skin/data/skComponent.h"
#include "skin/data/skSkinData.h"
#include "skin/form/skActiveObjects.h"
#include "skin/form/skFrameLayout.h"
#include "skin/popups/skSkinMenus.h"

namespace skin {

class TskSkinHint;
class TskSkinMainMenuBar;
class TskTrayIcon;

enum class TskBorderIcon : std::uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biRollUp = 8,
                                          biMinimizeToTray = 16 };
using TskBorderIcons = std::uint8_t;
constexpr TskBorderIcons operator|(TskBorderIcon a, TskBorderIcon b) { return TskBorderIcons(unsigned(a) | unsigned(b)); }
constexpr TskBorderIcons operator|(TskBorderIcons a, TskBorderIcon b) { return TskBorderIcons(a | unsigned(b)); }
constexpr bool Has(TskBorderIcons set, TskBorderIcon icon) { return (set & unsigned(icon)) != 0; }

// A caption font with its colour.
struct TskCaptionFont {
  platform::Font font;
  Colour color = 0;
};

// The form is also its popup menus' host: a TskSkinPopupMenu of the form shows
// through the form's own SkinMenu.
class TskSkinForm : public TskComponent, public TskSkinMenuHost, private TskActiveObjectOwner {
 public:
  explicit TskSkinForm(platform::Window& ownerForm);
  ~TskSkinForm() override;

  platform::Window& OwnerForm() const { return Owner_; }

  // Properties.
  // The popup menus' item look, kept by SkinMenu; a height of 0 or less is ignored.
  bool UseSkinFontInMenu() const { return SkinMenu_.UseItemSkinFont; }
  void SetUseSkinFontInMenu(bool value) { SkinMenu_.UseItemSkinFont = value; }
  int DefMenuItemHeight() const { return SkinMenu_.ItemHeight; }
  void SetDefMenuItemHeight(int height) {
    if (height > 0) SkinMenu_.ItemHeight = height;
  }
  const platform::Font& DefMenuItemFont() const { return SkinMenu_.ItemFont; }
  void SetDefMenuItemFont(const platform::Font& font) { SkinMenu_.ItemFont = font; }
  bool ShowIcon() const override { return ShowIcon_; }
  void SetShowIcon(bool value);
  bool ShowObjectHint = false;
  TskSkinHint* SkinHint() const { return SkinHint_; }
  void SetSkinHint(TskSkinHint* hint);
  const TskCaptionFont& DefCaptionFont() const { return DefCaptionFont_; }
  void SetDefCaptionFont(const TskCaptionFont& font);
  const TskCaptionFont& DefInActiveCaptionFont() const { return DefInActiveCaptionFont_; }
  void SetDefInActiveCaptionFont(const TskCaptionFont& font);
  TskSkinData* SkinData() const override { return SkinData_; }
  void SetSkinData(TskSkinData* data);
  // The skin of the popup menus, when it is not SkinData.
  TskSkinData* MenusSkinData() const override { return MenusSkinData_; }
  void SetMenusSkinData(TskSkinData* data);
  TskSkinMenu& SkinMenu() override { return SkinMenu_; }
  int MinWidth = 0;
  int MinHeight = 0;
  TskBorderIcons BorderIcons() const { return BorderIcons_; }
  void SetBorderIcons(TskBorderIcons icons);

  // Window behaviours: maximize, minimize to a caption strip, roll-up, tray,
  // magnetic edges, translucency and the skinned system menu.
  bool MaximizeOnFullScreen = false;
  bool AlphaBlend() const { return AlphaBlend_; }
  void SetAlphaBlend(bool value);
  bool AlphaBlendAnimation = false;
  std::uint8_t AlphaBlendValue() const { return AlphaBlendValue_; }
  void SetAlphaBlendValue(std::uint8_t value);
  bool Magnetic = false;
  std::uint8_t MagneticSize = 5;
  bool UseDefaultSysMenu = true;
  TskSkinPopupMenu* SystemMenu() const { return SystemMenu_; }
  void SetSystemMenu(TskSkinPopupMenu* menu);
  TskTrayIcon* TrayIcon() const { return TrayIcon_; }
  void SetTrayIcon(TskTrayIcon* icon);
  bool MenusAlphaBlend() const { return SkinMenu_.BlendOn; }
  void SetMenusAlphaBlend(bool value) { SkinMenu_.BlendOn = value; }
  bool MenusAlphaBlendAnimation() const { return SkinMenu_.BlendAnimation; }
  void SetMenusAlphaBlendAnimation(bool value) { SkinMenu_.BlendAnimation = value; }
  std::uint8_t MenusAlphaBlendValue() const { return MenusAlphaBlendValue_; }
  void SetMenusAlphaBlendValue(std::uint8_t value);
  // The main menu bar and its keyboard menu mode.
  TskSkinMainMenuBar* MainMenuBar() const { return MainMenuBar_; }
  void SetMainMenuBar(TskSkinMainMenuBar* bar);

  // Events: the object's section name, window coordinates and rectangle.
  std::function<void(TskSkinForm&)> OnChangeSkinData, OnActivate, OnDeActivate;
  // A skinned popup opened by the frame shows, and it closed.
  std::function<void(TskSkinForm&)> OnSkinMenuOpen, OnSkinMenuClose;
  std::function<void(TskSkinForm&)> OnChangeRollUpState, OnMinimizeToTray, OnRestoreFromTray;
  std::function<void(TskSkinForm&)> OnMainMenuEnter, OnMainMenuExit;
  std::function<void(TskSkinForm&, const std::string&, int, int, const Rect&, TMouseButton)> OnMouseUpEvent,
      OnMouseDownEvent;
  std::function<void(TskSkinForm&, const std::string&, int, int, const Rect&)> OnMouseMoveEvent;
  std::function<void(TskSkinForm&, const std::string&)> OnMouseEnterEvent, OnMouseLeaveEvent;
  std::function<void(TskSkinForm&, const std::string&, platform::Bitmap&, const Rect&)> OnPaintEvent;

  // State.
  bool SkinActive() const { return SkinActive_; }
  bool IsFormActive() const override;
  TWindowState SkinWindowState() const override { return SkinWindowState_; }
  void SetSkinWindowState(TWindowState state) override;
  bool RolledUp() const override { return RolledUp_; }
  bool RolledUpMaximized() const { return RolledUpMaximized_; }
  void SetRollUp(bool rolledUp) override;
  // The normal bounds kept while minimized or maximized (empty: none).
  const Rect& RestoreBounds() const { return RestoreBounds_; }
  bool MenuOpen() const { return MenuOpen_; }
  bool MainMenuMode() const { return MainMenuMode_; }
  // Whether the frame is painted at all (a borderless form keeps its own look).
  bool FrameDrawn() const;
  const TskFrameLayout& Layout() const { return Layout_; }
  const platform::Bitmap& FrameImage() const { return FrameImage_; }
  const std::optional<platform::Region>& WindowRegion() const { return WindowRegion_; }
  Rect DefaultCaptionRect() const { return DefaultCaptionRect_; }
  int MinFrameWidth() const;
  int MinFrameHeight() const;
  // The text the caption shows: an MDI frame adds its maximized child's caption.
  std::string CaptionText() const override;
  // MDI: the part of the frame's client area the aligned controls leave free, in
  // the frame's client coordinates (for a child: of its frame; empty without one).
  Rect MDIClientArea() const;
  // An MDI frame showing a maximized child's caption and buttons.
  bool ChildMaximized() const { return ChildMaximized_; }

  std::vector<std::unique_ptr<TskActiveSkinObject>> ObjectList;
  int HoverIndex = -1;
  platform::Timer HoverTimer, MorphTimer;

  // Operations.
  // The frame picture for the current state and size, painted afresh (empty
  // when the frame is not drawn or is below its minimum size).
  platform::Bitmap PaintFrameImage();
  // The part of the frame picture the form's client area covers.
  Rect FrameClientRect() const;
  bool PointInMask(Point p) const;
  void UpdateHover(int x, int y, bool inside);
  void MinimizeToTray();
  platform::MenuItem& GetSystemMenuItems();
  void BuildDefaultSystemMenu();
  void PopupSystemMenu(int x, int y);
  // The menu the tray icon gets.
  TskSkinPopupMenu& TrayMenu() { return TrayMenu_; }
  // The form's short-cut handler: a key with its shift state (platform::shiftstate).
  void FormShortCut(std::uint32_t key, std::uint8_t shift, bool& handled);
  // A key pressed while the menus own the keyboard.
  void MenuKeyDown(std::uint32_t key);
  void LeaveMainMenuMode();

 protected:
  void Notification(TskComponent* removed) override;

 private:
  // The menu bar drives the menu mode and the menus of its items through these.
  friend class TskSkinMainMenuBar;

  // --- the objects' owner ---
  TskActiveObjectOwner& Owner() { return *this; }
  int CaptionCharset() const override { return DefCaptionFont_.font.charset; }
  void StartMorphing() override { MorphTimer.SetEnabled(true); }
  // Draws one object over the frame already shown, and presents it.
  void DrawObjectNow(TskActiveSkinObject& object) override;
  // Closes the form as its own close would.
  void CloseForm() override;
  // The system menu against an object of the frame (window coordinates).
  void TrackSystemMenu(const Rect& objectRect) override;
  void MouseDownEvent(const std::string& id, int x, int y, const Rect& r, TMouseButton button) override;
  void MouseUpEvent(const std::string& id, int x, int y, const Rect& r, TMouseButton button) override;
  void MouseMoveEvent(const std::string& id, int x, int y, const Rect& r) override;
  void MouseEnterEvent(const std::string& id) override;
  void MouseLeaveEvent(const std::string& id) override;
  void PaintEvent(const std::string& id, platform::Bitmap& canvas, const Rect& r) override;

  // --- skin and objects (skSkinForm.cpp) ---
  void ApplySkinData();
  void CreateSkinObjects();
  void CreateDefaultButtons();
  void ClearSkinObjects();
  void ApplyBorderIcons();
  void ResetObjectStates();
  void SetFrameActive(bool repaint);
  void SendNCPaint();
  void NudgeWidth();
  // Gives the form new bounds; a backend that does not report the size change
  // itself gets msg::kSize from here.
  void ResizeForm(const Rect& bounds);
  int FormWidth() const { return Owner_.BoundsRect().Width(); }
  int FormHeight() const { return Owner_.BoundsRect().Height(); }
  bool Sizable() const {
    const platform::BorderStyle b = Owner_.GetBorderStyle();
    return b == platform::BorderStyle::Sizeable || b == platform::BorderStyle::SizeToolWin;
  }
  // The plain frame's caption height and button size for the form's border.
  int PlainCaptionHeight() const { return DefaultCaptionHeight(Owner_.GetBorderStyle()); }
  int PlainButtonSize() const { return DefaultButtonSize(Owner_.GetBorderStyle()); }
  // A loaded skin whose frame picture holds its geometry (else the plain frame).
  bool UsableSkin() const { return SkinData_ && !SkinData_->Empty && FramePictureFits(*SkinData_); }
  void MorphTick();

  // --- messages (skSkinForm.cpp) ---
  bool SkinWindowProc(platform::Message& m);
  // Hands the message to the form's own handling (what lies behind the hook).
  void PassOn(platform::Message& m);
  // Whatever closes menus also ends the menu mode, or closes the open menus.
  void CloseMenusOnMessage();
  bool HandleMessage(platform::Message& m);

  // --- layout, region and painting (skFramePaint.cpp) ---
  void UpdateFrame(bool rebuild);
  void CalcFrameLayout();
  void PlaceSkinObjects();
  void UpdateWindowRegion();
  void RemoveRegion();
  void LayoutDefaultButtons();
  // msg::kNCPaint: the frame into FrameImage, then onto the screen (the form's
  // PresentFrame).
  void PaintFrame();
  void PaintSkinnedFrame(platform::Bitmap& image);
  void PaintDefaultFrame(platform::Bitmap& image);
  // msg::kEraseBackground: the client background, client-sized.
  void PaintClientBackground(platform::Bitmap& client);

  // --- hit testing and the mouse (skHitTest.cpp) ---
  std::intptr_t HitTest(Point p);
  std::intptr_t HitTestSkinned(Point p);
  std::intptr_t HitTestDefault(Point p);
  Point ScreenToFrame(Point screen) const;
  // Whether the cursor at `screen` is over this window (a child: over its part of the frame).
  bool OverThisWindow(Point screen) const;
  void HoverTick();
  void ObjectMouseDown(TMouseButton button, Point p);
  void ObjectMouseUp(TMouseButton button, Point p);
  // The mouse messages the objects hear of.
  static bool RoutedMouse(std::uint32_t message);
  void RouteMouse(const platform::Message& m);

  // --- window behaviours (skWindowBehaviours.cpp) ---
  bool IsMainForm() const;
  void MinimizeFrame();
  void MaximizeFrame();
  void RestoreFrame();
  // Where a minimized frame goes: the first free caption-strip slot along the
  // bottom of the work area (an MDI child: of its frame's client area), left to
  // right, then rows upwards.
  Point FindMinimizedSlot() const;
  // The caption's mouse messages that are the frame's alone (not passed on).
  static bool CaptionOwns(const platform::Message& m);
  void CaptionMouse(const platform::Message& m);
  void Moving(Rect& proposed) const;
  // Pulls a frame at L, T of W x H onto the work-area edges within MagneticSize.
  void SnapToEdges(int& L, int& T, int W, int H) const;
  // The largest size the frame may be dragged to: the work area's, or the screen's.
  Point MaxTrackSize() const;
  void RestoreFromTray();
  void BuildTrayMenu();
  bool LayeredFade() const;
  void StartFadeIn();
  void FadeIn();
  void WindowHidden();
  bool SystemItemShown(const char* name) const;
  void AddSystemItem(platform::MenuItem& parent, int index, const char* name);
  void MergeSystemMenu();
  // Takes this component's items out of SystemMenu (once merged into it).
  void RemoveSystemItems();
  void ShowSystemMenu(const Rect& screenRect);
  // A popup menu of the frame opens, and the menus closed again.
  void SkinMenuOpened();
  void SkinMenuClosed();
  void MenuOpening() override { SkinMenuOpened(); }

  // --- MDI frames and children (skMDIChildren.cpp) ---
  // The component skinning a form, or nullptr.
  static TskSkinForm* FindFormComponent(const platform::Window* form);
  bool IsMDIChild() const { return Owner_.Style() == platform::FormStyle::MDIChild; }
  bool IsMDIForm() const { return Owner_.Style() == platform::FormStyle::MDIForm; }
  // A maximized MDI child shows through its frame's caption and menu bar.
  bool ShownThroughFrame() const { return IsMDIChild() && SkinWindowState_ == TWindowState::wsMaximized; }
  // The MDI side of every message: the window list, the maximized child and the
  // children's fit, between a frame and its children.
  void MDIMessage(const platform::Message& m);
  // The frame's component for an MDI child, or nullptr.
  TskSkinForm* FrameComponent() const;
  void SendToFrame(std::uint32_t message) const;
  // An MDI frame's maximized child (the active one first), or nullptr.
  TskSkinForm* MaximizedMDIChild() const;
  // An MDI frame: the maximized children fill the client area again, the
  // minimized ones go back to their slots.
  void RefitChildren();
  // The child's item in its frame's window menu.
  void AddChildItem();
  void RemoveChildItem();
  void RenameChildItem();
  void CheckActiveChildItem();
  void ChildItemClick(platform::MenuItem& item);

  // --- the main menu's keyboard mode (skMainMenuMode.cpp) ---
  bool MainMenuMessage(platform::Message& m);
  void SetMainMenuMode(bool on) { MainMenuMode_ = on; }
  void SetMenuOpen(bool open) { MenuOpen_ = open; }
  void MainMenuMenuClosed();
  void PopupClosedInMenuMode();
  // While the menus own the keyboard, key-down messages go to MenuKeyDown.
  void InstallKeyHook();
  void RemoveKeyHook();

  platform::Window& Owner_;
  int HookId_ = 0;
  bool ShowIcon_ = false;
  TskSkinHint* SkinHint_ = nullptr;
  TskCaptionFont DefCaptionFont_, DefInActiveCaptionFont_;
  TskSkinData* SkinData_ = nullptr;
  TskSkinData* MenusSkinData_ = nullptr;
  TskSkinMenu SkinMenu_;
  bool MenuOpen_ = false;
  TskBorderIcons BorderIcons_;
  bool SkinActive_ = false;
  bool FormActive_ = false;
  bool ChildMaximized_ = false;
  TWindowState SkinWindowState_ = TWindowState::wsNormal;
  bool RolledUp_ = false;
  Rect RestoreBounds_;
  int RollUpHeight_ = 0;
  bool RolledUpMaximized_ = false;
  bool AlphaBlend_ = false;
  std::uint8_t AlphaBlendValue_ = 200;
  std::uint8_t MenusAlphaBlendValue_ = 200;
  TskSkinPopupMenu* SystemMenu_ = nullptr;
  bool SystemMenuMerged_ = false;  // SystemMenu holds items of this component
  TskTrayIcon* TrayIcon_ = nullptr;
  bool TrayHandlesSet_ = false;  // the tray icon's menu and double click are ours
  platform::Menu InternalSysMenu_;
  TskSkinPopupMenu TrayMenu_;
  platform::Timer FadeTimer_;
  int PrevHoverIndex_ = -1, CaptureIndex_ = -1;
  int FrameWidth_ = 0, FrameHeight_ = 0;
  bool InSizeMove_ = false, FullDrag_ = false;
  TskFrameLayout Layout_;
  platform::Bitmap MaskTop_, MaskBottom_, MaskLeft_, MaskRight_;
  std::optional<platform::Region> WindowRegion_;
  Rect DefaultCaptionRect_;
  platform::Bitmap FrameImage_;
  bool SawSize_ = false;
  TskSkinMainMenuBar* MainMenuBar_ = nullptr;
  // The same bar as a component, for matching its removal notice.
  const TskComponent* MainMenuBarComponent_ = nullptr;
  bool MainMenuMode_ = false;
  bool KeyHook_ = false;
  int KeyFilter_ = 0;  // the key hook's application message filter, 0 for none
  // A key taken as a short cut: its character message is not passed on either.
  bool SwallowChar_ = false;
};

}  // namespace skin
