// Names of the list box, combo box and grid cell style classes of the window layer, for
// interfaces that fill such controls without needing their definitions.
#pragma once

class CListBox;
class CComboBox;
class CGXStyle;
