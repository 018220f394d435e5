#include "skin/data/skFields.h"

#include "skin/data/skCodec.h"

namespace skin {

void TskFieldVisitor::FontFields(const std::string& prefix, std::string& name, TFontStyles& style,
                                 std::int32_t& height, Colour& colour) {
  TextField((prefix + "fontname").c_str(), name, kDefaultFontName);
  FontStyleField((prefix + "fontstyle").c_str(), style);
  IntegerField((prefix + "fontheight").c_str(), height, kDefaultFontHeight);
  IntegerField((prefix + "fontcolor").c_str(), colour, 0);
}

void TskFieldVisitor::UpDownButtonFields(TskUpDownButtonKeys& b) {
  RectField("upbuttonrect", b.upbuttonrect);
  RectField("activeupbuttonrect", b.activeupbuttonrect);
  RectField("downupbuttonrect", b.downupbuttonrect);
  RectField("downbuttonrect", b.downbuttonrect);
  RectField("activedownbuttonrect", b.activedownbuttonrect);
  RectField("downdownbuttonrect", b.downdownbuttonrect);
}

void TskIniLoader::RectField(const char* key, Rect& value) { value = ReadRect(Ini_, Section_, key); }
void TskIniLoader::PointField(const char* key, Point& value) { value = ReadPoint(Ini_, Section_, key); }
void TskIniLoader::IntegerField(const char* key, std::int32_t& value, std::int32_t fallback) {
  value = Ini_.ReadInteger(Section_, key, fallback);
}
void TskIniLoader::BooleanField(const char* key, bool& value) { value = ReadBoolean(Ini_, Section_, key); }
void TskIniLoader::TextField(const char* key, std::string& value, const char* fallback) {
  value = Ini_.ReadString(Section_, key, fallback);
}
void TskIniLoader::FontStyleField(const char* key, TFontStyles& value) { value = ReadFontStyle(Ini_, Section_, key); }
void TskIniLoader::AlignmentField(const char* key, TAlignment& value) { value = ReadAlignment(Ini_, Section_, key); }
void TskIniLoader::MorphKindField(const char* key, TMorphKind& value) { value = ReadMorphKind(Ini_, Section_, key); }
void TskIniLoader::CommandField(const char* key, TskStdCommand& value) { value = ReadCommand(Ini_, Section_, key); }

void TskIniLoader::InactiveEffectField(const char* key, TInactiveEffect& value) {
  value = ReadInactiveEffect(Ini_, Section_, key);
}

void TskIniSaver::RectField(const char* key, Rect& value) { WriteRect(Ini_, Section_, key, value); }
void TskIniSaver::PointField(const char* key, Point& value) { WritePoint(Ini_, Section_, key, value); }
void TskIniSaver::IntegerField(const char* key, std::int32_t& value, std::int32_t) {
  Ini_.WriteInteger(Section_, key, value);
}
void TskIniSaver::BooleanField(const char* key, bool& value) { WriteBoolean(Ini_, Section_, key, value); }
void TskIniSaver::TextField(const char* key, std::string& value, const char*) {
  Ini_.WriteString(Section_, key, value);
}
void TskIniSaver::FontStyleField(const char* key, TFontStyles& value) { WriteFontStyle(Ini_, Section_, key, value); }
void TskIniSaver::AlignmentField(const char* key, TAlignment& value) { WriteAlignment(Ini_, Section_, key, value); }
void TskIniSaver::MorphKindField(const char* key, TMorphKind& value) { WriteMorphKind(Ini_, Section_, key, value); }
void TskIniSaver::CommandField(const char* key, TskStdCommand& value) { WriteCommand(Ini_, Section_, key, value); }

void TskIniSaver::InactiveEffectField(const char* key, TInactiveEffect& value) {
  WriteInactiveEffect(Ini_, Section_, key, value);
}

}  // namespace skin
