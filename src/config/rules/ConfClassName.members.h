// Rows by the equipment stat `classA` (1 to 6): the stat's type name, compared with the widget
// names "classAName_1" to "classAName_6"; classA + 6 names the stat; classA + 27 holds its hint.
// A classA outside 1 to 6 has neither: 0, a key no row has, rather than a sum past the int range.
static int StatNameKey(int classA) { return classA >= 1 && classA <= 6 ? classA + 6 : 0; }
static int StatHintKey(int classA) { return classA >= 1 && classA <= 6 ? classA + 27 : 0; }
// Whether this row's type name is the one of widget `classAName_<k>`.
bool NamesWidget(int k) const;
// The hero info panel labels its six equipment slots with these rows, in slot order.
static constexpr int SLOT_LABEL_KEYS[6] = {1, 2, 4, 5, 3, 6};
