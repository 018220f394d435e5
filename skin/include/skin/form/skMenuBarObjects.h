// The objects of a skinned main menu bar: one item per top-level menu item, and
// the command buttons of a maximized MDI child. Each has a rectangle in bar
// client coordinates, lights up under the mouse and morphs between its images.
#pragma once
#include <string>

#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "skin/controls/skControl.h"
#include "skin/data/skSkinData.h"

namespace skin {

class TskMenuBarObject;
class TskSkinMainMenuBarItem;

// What the bar's objects need of the bar that owns them (the main menu bar): the
// items' font and room, their siblings, their drawing and morph steps, and the
// menus and commands the bar carries out through its form component, and on
// the maximized MDI child for the child buttons. Without a form component the
// menus and commands do nothing.
class TskMenuBarObjectOwner {
 public:
  // The bar's skin, which the objects' pictures come from.
  virtual TskSkinData* ObjectsSkinData() const = 0;
  virtual const TskFont& DefItemFont() const = 0;
  virtual bool ItemsUseSkinFont() const = 0;
  // Where an item is laid out: the items area, and the left edge after the
  // nearest item before it.
  virtual const Rect& ItemsRect() const = 0;
  virtual int ItemLeft(const TskMenuBarObject& item) const = 0;
  // An item that does not fit sets the overflow mark.
  virtual void MarkOverflow() = 0;
  virtual std::size_t ItemCount() const = 0;
  virtual TskSkinMainMenuBarItem* Item(std::size_t index) const = 0;
  virtual void StartMorphing() = 0;
  virtual void DrawObjectNow(TskMenuBarObject& object) = 0;
  // An item with children was pressed: the bar tracks the menu from now on.
  virtual void StartMenuTracking() = 0;
  // An item goes down: main-menu mode is entered, unless it is on, and the
  // item's children pop up against `objectRect`.
  virtual void EnterItem() = 0;
  virtual void PopupItemMenu(platform::MenuItem& item, const Rect& objectRect) = 0;
  // An item without children runs its command: the menus let the keyboard go first.
  virtual void LeaveMenusForCommand() = 0;
  // A child button's command on the maximized child, and the double click on
  // its system-menu button, which closes the menus and the child.
  virtual void ChildCommand(TskStdCommand command, const Rect& objectRect) = 0;
  virtual void CloseChildFromMenu() = 0;

 protected:
  ~TskMenuBarObjectOwner() = default;
};

class TskMenuBarObject {
 public:
  TskMenuBarObject(TskMenuBarObjectOwner& bar, const TskDataSkinObject* record);
  virtual ~TskMenuBarObject() = default;
  TskMenuBarObject(const TskMenuBarObject&) = delete;
  TskMenuBarObject& operator=(const TskMenuBarObject&) = delete;

  virtual void Draw(platform::Bitmap& canvas) { (void)canvas; }
  virtual void MouseDown(int x, int y, TMouseButton button) { (void)x, (void)y, (void)button; }
  virtual void MouseUp(int x, int y, TMouseButton button) { (void)x, (void)y, (void)button; }
  virtual void DblClick() {}
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual bool CanMorph() const;
  virtual bool IsItem() const { return false; }

  // Starts the bar's morphing, or draws the object at once.
  void Redraw();
  void MorphStep();

  TskMenuBarObjectOwner& MenuBar;
  bool MouseInside = false;
  const platform::Bitmap* Picture = nullptr;
  bool Down = false;
  double MorphFactor = 0;
  std::string IDName;
  Rect SkinRect, ActiveSkinRect, DownRect, ObjectRect;
  bool Active = false;
  bool Enabled = true;
  bool Visible = true;
  bool Morphing = false;
  TMorphKind MorphKind = TMorphKind::mkDefault;

 protected:
  bool BetweenMorphEnds() const { return Active ? MorphFactor < 1 : MorphFactor > 0; }
  // Morphs `normal` toward `active` by MorphFactor and draws it at the object.
  void DrawMorph(platform::Bitmap& canvas, const platform::Bitmap& normal, const platform::Bitmap& active) const;
};

// A command button of the maximized MDI child, at the bar's ends.
class TskSkinMainMenuBarButton : public TskMenuBarObject {
 public:
  // Without a record: a plain button drawn with a glyph, named `name`.
  TskSkinMainMenuBarButton(TskMenuBarObjectOwner& bar, const TskDataSkinMainMenuBarButton* record,
                           TskStdCommand command, std::string name);
  void Draw(platform::Bitmap& canvas) override;
  void MouseDown(int x, int y, TMouseButton button) override;
  void MouseUp(int x, int y, TMouseButton button) override;
  void DblClick() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void Execute();

  bool HasRecord = false;
  TskStdCommand Command = TskStdCommand::cmDefault;

 private:
  void DrawDefault(platform::Bitmap& canvas) const;
};

// One top-level item of the menu.
class TskSkinMainMenuBarItem : public TskMenuBarObject {
 public:
  TskSkinMainMenuBarItem(TskMenuBarObjectOwner& bar, const TskDataSkinMainMenuItem* record, platform::MenuItem& item);
  // Lays the item out after the one before it, then draws it unless it does not fit.
  void Draw(platform::Bitmap& canvas) override;
  void MouseDown(int x, int y, TMouseButton button) override;
  void MouseEnter() override;
  void MouseLeave() override;
  bool IsItem() const override { return true; }
  void SetDown(bool down);
  void PopupItem();

  bool HasRecord = false;
  std::string fontname;
  int fontheight = 0;
  TFontStyles fontstyle = 0;
  Colour fontcolor = 0, activefontcolor = 0, downfontcolor = 0, unenabledfontColor = 0;
  Rect textrect;
  int itemleftoffset = 0, itemrightoffset = 0;
  Rect ItemDownRect;
  platform::MenuItem& MenuItem;
  bool HiddenByOverflow = false;
  bool SavedEnabled = true;

 private:
  platform::Font ItemFont() const;
  void Layout(const platform::Font& font);
  // The item's image from picture rectangle `source` with its caption in `colour`.
  platform::Bitmap SkinImage(const Rect& source, Colour colour, const platform::Font& font) const;
  void DrawPlain(platform::Bitmap& canvas, const platform::Font& font) const;
};

}  // namespace skin
