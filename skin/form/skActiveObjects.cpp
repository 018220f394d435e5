#include "skin/form/skActiveObjects.h"

#include "platform/Icon.h"

#include <algorithm>

#include "form/skPlainLook.h"
#include "platform/SysColors.h"
#include "skin/data/skEffects.h"
#include "skin/data/skUtils.h"

namespace skin {

using platform::Bitmap;

namespace {
// One step of a morph; ten steps take an object from one image to the other.
constexpr double kMorphStep = 0.1;
}  // namespace

// --- base ---

TskActiveSkinObject::TskActiveSkinObject(TskActiveObjectOwner& form, const TskDataSkinObject* record)
    : SkinForm(form), SkinData(form.SkinData()) {
  if (!record) return;
  IDName = record->IDName;
  Hint = record->hint;
  SkinRectInAPicture = record->skinrectinapicture;
  SkinRect = record->skinrect;
  ActiveSkinRect = record->activeskinrect;
  Morphing = record->morphing;
  MorphKind = record->morphkind;
  if (SkinData) {
    ActivePicture = SkinData->GetActivePicture(record->activepictureindex);
    Picture = &SkinData->Picture;
  }
  if (!ActivePicture) ActiveSkinRect = NullRect();
  if (ActiveSkinRect.Empty()) Morphing = false;
  ObjectRect = SkinRect;
}

bool TskActiveSkinObject::CanMorph() const { return (Active && MorphFactor < 1) || (!Active && MorphFactor > 0); }

Bitmap TskActiveSkinObject::Image(const Bitmap& from, const Rect& r) const {
  Bitmap out(ObjectRect.Width(), ObjectRect.Height());
  out.StretchRect(out.BoundsRect(), from, r);
  return out;
}

void TskActiveSkinObject::DrawMorph(Bitmap& canvas, const Bitmap& normal, const Bitmap& active) const {
  TskEffectBmp a(normal);
  const TskEffectBmp b(active);
  a.Morph(MorphKind, b, MorphFactor);
  a.DrawToDC(canvas, ObjectRect.left, ObjectRect.top);
}

void TskActiveSkinObject::Draw(Bitmap& canvas, bool updateOnly) {
  const Bitmap* normalSource = SkinRectInAPicture ? ActivePicture : Picture;
  if (Morphing && CanMorph() && ActivePicture && normalSource) {
    DrawMorph(canvas, Image(*normalSource, SkinRect), Image(*ActivePicture, ActiveSkinRect));
    return;
  }
  if (!Active || ActiveSkinRect.Empty()) {
    if (!updateOnly && !SkinRectInAPicture) return;  // the frame picture already shows it
    if (normalSource) canvas.StretchRect(ObjectRect, *normalSource, SkinRect);
    return;
  }
  canvas.StretchRect(ObjectRect, *ActivePicture, ActiveSkinRect);
}

void TskActiveSkinObject::MouseDown(int x, int y, TMouseButton button) {
  SkinForm.MouseDownEvent(IDName, x, y, ObjectRect, button);
}

void TskActiveSkinObject::MouseUp(int x, int y, TMouseButton button) {
  if (MouseInside) SkinForm.MouseUpEvent(IDName, x, y, ObjectRect, button);
}

void TskActiveSkinObject::MouseMove(int x, int y) {
  SkinForm.MouseMoveEvent(IDName, x, y, ObjectRect);
}

void TskActiveSkinObject::MouseEnter() {
  MouseInside = true;
  Active = true;
  if (!ActiveSkinRect.Empty()) Redraw();
  SkinForm.MouseEnterEvent(IDName);
}

void TskActiveSkinObject::MouseLeave() {
  MouseInside = false;
  Active = false;
  if (!ActiveSkinRect.Empty()) Redraw();
  SkinForm.MouseLeaveEvent(IDName);
}

void TskActiveSkinObject::Redraw() {
  if (Morphing)
    SkinForm.StartMorphing();
  else
    DrawNow();
}

void TskActiveSkinObject::DrawNow() { SkinForm.DrawObjectNow(*this); }

void TskActiveSkinObject::MorphStep() {
  MorphFactor = std::clamp(MorphFactor + (Active ? kMorphStep : -kMorphStep), 0.0, 1.0);
  DrawNow();
}

// --- user object ---

void TskUserObject::Draw(Bitmap& canvas, bool) {
  SkinForm.PaintEvent(IDName, canvas, ObjectRect);
}

// --- button ---

TskSkinButtonObject::TskSkinButtonObject(TskActiveObjectOwner& form, const TskDataSkinButton* record)
    : TskActiveSkinObject(form, record) {
  if (!record) return;
  DownRect = record->downrect;
  DisableSkinRect = record->disableskinrsect;
}

bool TskSkinButtonObject::CanMorph() const { return TskActiveSkinObject::CanMorph() && !(HasMenu && Down); }

void TskSkinButtonObject::Draw(Bitmap& canvas, bool updateOnly) {
  if (!Enabled && !DisableSkinRect.Empty() && ActivePicture) {
    canvas.StretchRect(ObjectRect, *ActivePicture, DisableSkinRect);
  } else if (Down && !DownRect.Empty() && MouseInside && ActivePicture) {
    canvas.StretchRect(ObjectRect, *ActivePicture, DownRect);
  } else {
    TskActiveSkinObject::Draw(canvas, updateOnly);
  }
}

void TskSkinButtonObject::MouseDown(int x, int y, TMouseButton button) {
  if (!Enabled) return;
  if (button == TMouseButton::mbLeft && !Down) SetDown(true);
  TskActiveSkinObject::MouseDown(x, y, button);
}

void TskSkinButtonObject::MouseUp(int x, int y, TMouseButton button) {
  if (!Enabled) return;
  if (button == TMouseButton::mbLeft && !HasMenu && Down) SetDown(false);
  TskActiveSkinObject::MouseUp(x, y, button);
}

void TskSkinButtonObject::MouseEnter() {
  MouseInside = true;
  Active = true;
  if (!DownRect.Empty() && Down) {
    if (Morphing) MorphFactor = 1.0;
    DrawNow();
  } else if (!ActiveSkinRect.Empty()) {
    Redraw();
  }
  SkinForm.MouseEnterEvent(IDName);
}

void TskSkinButtonObject::MouseLeave() {
  MouseInside = false;
  Active = false;
  if (!(HasMenu && Down)) {
    DrawNow();
    Redraw();
  }
  SkinForm.MouseLeaveEvent(IDName);
}

void TskSkinButtonObject::SetDown(bool down) {
  Down = down;
  if (Morphing && Active) MorphFactor = 1.0;
  DrawNow();
  if (Morphing && !Down) Redraw();
}

// --- standard button ---

TskSkinStdButtonObject::TskSkinStdButtonObject(TskActiveObjectOwner& form, const TskDataSkinStdButton* record,
                                               TskStdCommand command, std::string name)
    : TskSkinButtonObject(form, record), Command(command) {
  if (record) {
    HasRecord = true;
    Command = record->command;
    RestoreRect = record->restorerect;
    RestoreActiveRect = record->restoreactiverect;
    RestoreInActiveRect = record->restoreinactiverect;
    RestoreDownRect = record->restoredownrect;
  } else {
    IDName = std::move(name);
  }
}

bool TskSkinStdButtonObject::ShowsIcon() const {
  return Command == TskStdCommand::cmSysMenu && SkinForm.ShowIcon() && SkinRectInAPicture;
}

bool TskSkinStdButtonObject::CanMorph() const { return !ShowsIcon() && TskSkinButtonObject::CanMorph(); }

bool TskSkinStdButtonObject::InRestoreState() const {
  switch (Command) {
    case TskStdCommand::cmMaximize: return SkinForm.SkinWindowState() == TWindowState::wsMaximized;
    case TskStdCommand::cmMinimize: return SkinForm.SkinWindowState() == TWindowState::wsMinimized;
    case TskStdCommand::cmRollUp: return SkinForm.RolledUp();
    default: return false;
  }
}

void TskSkinStdButtonObject::Draw(Bitmap& canvas, bool updateOnly) {
  if (!HasRecord) {
    DrawDefault(canvas);
    return;
  }
  if (Enabled && ShowsIcon()) {
    platform::DrawSmallIcon(canvas, {ObjectRect.left, ObjectRect.top});
    MorphFactor = 0;
    return;
  }
  if (Enabled && InRestoreState() && !RestoreRect.Empty() && ActivePicture) {
    const Bitmap& ap = *ActivePicture;
    if (!SkinForm.IsFormActive() && !RestoreInActiveRect.Empty()) {
      canvas.StretchRect(ObjectRect, ap, RestoreInActiveRect);
    } else if (Down && MouseInside && !RestoreDownRect.Empty()) {
      canvas.StretchRect(ObjectRect, ap, RestoreDownRect);
    } else if (Morphing && BetweenMorphEnds()) {
      DrawMorph(canvas, Image(ap, RestoreRect), Image(ap, RestoreActiveRect));
    } else {
      canvas.StretchRect(ObjectRect, ap, Active && !RestoreActiveRect.Empty() ? RestoreActiveRect : RestoreRect);
    }
    return;
  }
  TskSkinButtonObject::Draw(canvas, updateOnly);
}

void TskSkinStdButtonObject::DrawDefault(Bitmap& canvas) {
  if (Command == TskStdCommand::cmSysMenu && SkinForm.ShowIcon()) {
    platform::DrawSmallIcon(canvas, {ObjectRect.left, ObjectRect.top});
    return;
  }
  const bool pressed = Down && MouseInside;
  Bitmap image = plainlook::Face(ObjectRect.Width(), ObjectRect.Height(), MouseInside, pressed);
  const auto [gx, gy] = plainlook::GlyphOrigin(image, pressed);
  const Colour c = plainlook::GlyphColour(Enabled);
  const bool maximized = SkinForm.SkinWindowState() == TWindowState::wsMaximized;
  const bool minimized = SkinForm.SkinWindowState() == TWindowState::wsMinimized;
  switch (Command) {
    case TskStdCommand::cmClose: DrawCloseGlyph(image, gx, gy, c); break;
    case TskStdCommand::cmMaximize: (maximized ? DrawRestoreGlyph : DrawMaximizeGlyph)(image, gx, gy, c); break;
    case TskStdCommand::cmMinimize: (minimized ? DrawRestoreGlyph : DrawMinimizeGlyph)(image, gx, gy, c); break;
    case TskStdCommand::cmSysMenu: DrawSysMenuGlyph(image, gx, gy, c); break;
    case TskStdCommand::cmRollUp:
      (SkinForm.RolledUp() ? DrawRollDownGlyph : DrawRollUpGlyph)(image, gx, gy, c);
      break;
    case TskStdCommand::cmDefault: break;
  }
  canvas.CopyRect(ObjectRect.left, ObjectRect.top, image, image.BoundsRect());
}

void TskSkinStdButtonObject::DblClick() {
  if (Command != TskStdCommand::cmSysMenu) return;
  // The first click opened the system menu; it goes with the form.
  if (SkinForm.SkinMenu().IsOpen) SkinForm.SkinMenu().CloseAllMenus();
  SkinForm.CloseForm();
}

void TskSkinStdButtonObject::MouseDown(int, int, TMouseButton button) {
  if (!Enabled || button != TMouseButton::mbLeft || Down) return;
  SetDown(true);
  if (Command != TskStdCommand::cmSysMenu) return;
  // Stays down while the system menu is open.
  HasMenu = true;
  SkinForm.TrackSystemMenu(ObjectRect);
}

void TskSkinStdButtonObject::MouseUp(int x, int y, TMouseButton button) {
  if (Command == TskStdCommand::cmClose) {
    // The button is drawn up again before the form goes away.
    TskSkinButtonObject::MouseUp(x, y, button);
    if (Active && button == TMouseButton::mbLeft) Execute();
    return;
  }
  if (Active && button == TMouseButton::mbLeft) Execute();
  TskSkinButtonObject::MouseUp(x, y, button);
}

void TskSkinStdButtonObject::Execute() {
  switch (Command) {
    case TskStdCommand::cmClose: SkinForm.CloseForm(); break;
    case TskStdCommand::cmMaximize:
      SkinForm.SetSkinWindowState(SkinForm.SkinWindowState() == TWindowState::wsMaximized ? TWindowState::wsNormal
                                                                                          : TWindowState::wsMaximized);
      break;
    case TskStdCommand::cmMinimize:
      SkinForm.SetSkinWindowState(SkinForm.SkinWindowState() == TWindowState::wsMinimized ? TWindowState::wsNormal
                                                                                          : TWindowState::wsMinimized);
      break;
    case TskStdCommand::cmRollUp: SkinForm.SetRollUp(!SkinForm.RolledUp()); break;
    case TskStdCommand::cmSysMenu:
    case TskStdCommand::cmDefault: break;
  }
}

// --- caption ---

TskSkinCaptionObject::TskSkinCaptionObject(TskActiveObjectOwner& form, const TskDataSkinCaption* record)
    : TskActiveSkinObject(form, record), Text_(record ? record->IDName : std::string()) {
  if (!record) return;
  Text_.fontname = record->fontname;
  Text_.fontheight = record->fontheight;
  Text_.fontstyle = record->fontstyle;
  Text_.fontcolor = record->fontcolor;
  Text_.activefontcolor = record->activefontcolor;
  Text_.shadowcolor = record->shadowcolor;
  Text_.activeshadowcolor = record->activeshadowcolor;
  Text_.shadow = record->shadow;
  Text_.alignment = record->alignment;
  Text_.textrect = record->textrect;
  Text_.framerect = record->framerect;
  Text_.activeframerect = record->activeframerect;
  Text_.frameleftoffset = record->frameleftoffset;
  Text_.framerightoffset = record->framerightoffset;
  Text_.frametextrect = record->frametextrect;
  Text_.skinrect = record->skinrect;
}

Bitmap TskSkinCaptionObject::CaptionImage(const Bitmap& from, const Rect& sr, bool active) const {
  Bitmap image(ObjectRect.Width(), ObjectRect.Height());
  const int leftPart = SkinData ? SkinData->lefttoppoint.x - Text_.skinrect.left : 0;
  const int rightPart = SkinData ? Text_.skinrect.right - SkinData->righttoppoint.x : 0;
  if (leftPart != 0 || rightPart != 0) {
    const Rect middle{sr.left + leftPart, sr.top, sr.right - rightPart, sr.bottom};
    if (middle.Width() > 0)
      for (int x = 0; x < image.Width(); x += middle.Width()) image.CopyRect(x, 0, from, middle);
    image.CopyRect(0, 0, from, {sr.left, sr.top, sr.left + leftPart, sr.bottom});
    image.CopyRect(image.Width() - rightPart, 0, from, {sr.right - rightPart, sr.top, sr.right, sr.bottom});
  } else {
    image.StretchRect(image.BoundsRect(), from, sr);
  }
  PaintCaptionText(image, 0, 0, active);
  return image;
}

void TskSkinCaptionObject::PaintCaptionText(Bitmap& canvas, int ox, int oy, bool active) const {
  std::string text = SkinForm.CaptionText();
  if (text.empty() || Text_.textrect.Empty()) return;
  Rect tr = Text_.textrect;
  tr.right = ObjectRect.Width() + Text_.textrect.right - Text_.skinrect.Width();
  if (!Text_.framerect.Empty()) {
    tr.left += Text_.frametextrect.left;
    tr.top += Text_.frametextrect.top;
    tr.right += Text_.frametextrect.right - Text_.framerect.Width();
  }
  platform::Font font;
  font.name = Text_.fontname;
  font.style = Text_.fontstyle;
  font.height = Text_.fontheight;
  font.charset = SkinForm.CaptionCharset();
  constexpr unsigned flags = platform::textflag::kSingleLine | platform::textflag::kNoPrefix;
  FitTextWithEllipsis([&](std::string_view t) { return platform::TextExtent(font, t, flags).x; }, text, tr.Width());
  const platform::Point size = platform::TextExtent(font, text, flags);
  int x = tr.left;
  if (Text_.alignment == TAlignment::taRightJustify) x = tr.right - size.x;
  if (Text_.alignment == TAlignment::taCenter) x = tr.left + tr.Width() / 2 - size.x / 2;
  int y = tr.top + tr.Height() / 2 - size.y / 2;
  x += ox;
  y += oy;
  if (!Text_.framerect.Empty() && ActivePicture) {
    const Rect& fr = active && !Text_.activeframerect.Empty() ? Text_.activeframerect : Text_.framerect;
    Bitmap frame;
    BuildHorzImage(Text_.frameleftoffset, Text_.framerightoffset,
                   Text_.framerect.Width() + size.x - Text_.frametextrect.Width(), fr, *ActivePicture, frame);
    canvas.CopyRect(x - Text_.frametextrect.left, y - Text_.frametextrect.top, frame, frame.BoundsRect());
  }
  auto paint = [&](int px, int py, Colour c) {
    platform::PaintText(canvas, font, {px, py, px + size.x, py + size.y}, text, c, flags);
  };
  if (Text_.shadow) paint(x + 1, y + 1, active ? Text_.activeshadowcolor : Text_.shadowcolor);
  paint(x, y, active ? Text_.activefontcolor : Text_.fontcolor);
}

void TskSkinCaptionObject::ApplyInactiveEffect(Bitmap& image) const {
  if (SkinForm.IsFormActive() || !SkinData || !SkinData->autorenderinginactiveimage) return;
  TskEffectBmp e(image);
  e.ApplyInactiveEffect(SkinData->inactiveeffect);
  image = e.ToBitmap();
}

void TskSkinCaptionObject::Draw(Bitmap& canvas, bool) {
  if (Morphing && BetweenMorphEnds() && Picture && ActivePicture) {
    const Bitmap normal = CaptionImage(*Picture, SkinRect, false);
    const Bitmap active = CaptionImage(*ActivePicture, ActiveSkinRect, true);
    TskEffectBmp a(normal);
    a.Morph(MorphKind, TskEffectBmp(active), MorphFactor);
    Bitmap result = a.ToBitmap();
    ApplyInactiveEffect(result);
    canvas.CopyRect(ObjectRect.left, ObjectRect.top, result, result.BoundsRect());
    return;
  }
  if (ActiveSkinRect.Empty() || (!Active && !Morphing) || !Picture) {
    PaintCaptionText(canvas, ObjectRect.left, ObjectRect.top, Active);
    return;
  }
  Bitmap image = Active ? CaptionImage(*ActivePicture, ActiveSkinRect, true) : CaptionImage(*Picture, SkinRect, false);
  if (!Active) ApplyInactiveEffect(image);
  canvas.CopyRect(ObjectRect.left, ObjectRect.top, image, image.BoundsRect());
}

void TskSkinCaptionObject::MouseDown(int x, int y, TMouseButton button) {
  SkinForm.MouseDownEvent(IDName, x, y, ObjectRect, button);
}

void TskSkinCaptionObject::MouseUp(int x, int y, TMouseButton button) {
  SkinForm.MouseUpEvent(IDName, x, y, ObjectRect, button);
}

void TskSkinCaptionObject::MouseEnter() {
  MouseInside = true;
  SkinForm.MouseEnterEvent(IDName);
}

void TskSkinCaptionObject::MouseLeave() {
  MouseInside = false;
  SkinForm.MouseLeaveEvent(IDName);
}

}  // namespace skin
