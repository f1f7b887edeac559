// MenuBar_p.h: the toolkit's side of a menu tree, for the form that shows it.
#pragma once

class QKeyEvent;
class QMenuBar;
class TCustomForm;
class TMenuItem;

// Replaces the bar's menus with the sub-items of Root, recursively: "-" is a separator, an item
// with sub-items a submenu. A triggered action clicks its item, unless the item has left Form's
// menu since the bar was built. The bar hides while Root is null or has no items.
void FillNativeMenuBar(QMenuBar* Bar, TCustomForm* Form, TMenuItem* Root);

// Offers a key that no control of another window of the program took to the main window's menu
// bar, as if that window had it: an item's shortcut (Ctrl+S) clicks the item, Alt with a menu's
// underlined letter (Alt+F) opens that menu. Whether the bar took the key.
bool OfferToMenuBar(QMenuBar* Bar, const QKeyEvent* Event);
