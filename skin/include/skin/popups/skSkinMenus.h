// Skinned popup menus: the menu controller TskSkinMenu that opens a menu tree
// in windows of its own, the menu levels TskSkinPopupWindow, their displayed
// items TskSkinMenuItem, the popup menu component TskSkinPopupMenu, and the
// names of the items that carry a caption-button glyph.
#pragma once
#include "skin/popups/skMenuItemNames.h"
#include "skin/popups/skSkinMenu.h"
#include "skin/popups/skSkinMenuItem.h"
#include "skin/popups/skSkinPopupMenu.h"
#include "skin/popups/skSkinPopupWindow.h"
