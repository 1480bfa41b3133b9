// Rows by the equipment stat `classA` (1 to 6): the stat's type name, compared with the widget
// names "classAName_1" to "classAName_6"; classA + 6 names the stat; classA + 27 holds its hint.
static int StatNameKey(int classA) { return classA + 6; }
static int StatHintKey(int classA) { return classA + 27; }
// Whether this row's type name is the one of widget `classAName_<k>`.
bool NamesWidget(int k) const;
// The hero info panel labels its six equipment slots with these rows, in slot order.
static constexpr int SLOT_LABEL_KEYS[6] = {1, 2, 4, 5, 3, 6};
