// The label at a slot of the settings window (position in file order); null past the end.
static RowPtr AtSlot(int slot);
