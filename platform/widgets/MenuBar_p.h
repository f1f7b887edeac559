// MenuBar_p.h: the toolkit's side of a menu tree, for the form that shows it.
#pragma once

class QMenuBar;
class TCustomForm;
class TMenuItem;

// Replaces the bar's menus with the sub-items of Root, recursively: "-" is a separator, an item
// with sub-items a submenu. A triggered action clicks its item, unless the item has left Form's
// menu since the bar was built. The bar hides while Root is null or has no items.
void FillNativeMenuBar(QMenuBar* Bar, TCustomForm* Form, TMenuItem* Root);
