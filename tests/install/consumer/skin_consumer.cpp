// Loads a skin definition (SKIN.INI and its pictures) through the installed
// skin engine and shows what it read: the skin's name, its pictures' count, the
// main picture's size and the client rectangle.
#include <cstdio>
#include <exception>

#include "skin/data/skSkinData.h"
#include "skin/data/skStoredSkin.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skin_consumer SKIN.INI\n");
    return 2;
  }
  try {
    skin::TskStoredSkin stored;
    stored.LoadFromSkinFile(argv[1]);
    skin::TskSkinData data;
    data.LoadFromStoredSkin(stored);
    const skin::Rect& client = data.clientrect;
    std::printf("skinname=%s\nactivepicturescount=%zu\npicture=%dx%d\nclientrect=%d,%d,%d,%d\n",
                data.skinname.c_str(), data.ActivePictures.size(), data.Picture.Width(), data.Picture.Height(),
                client.left, client.top, client.right, client.bottom);
    return data.Empty ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skin_consumer: %s\n", e.what());
    return 1;
  }
}
