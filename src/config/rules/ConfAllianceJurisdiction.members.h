// The permission explanation's rows, in file order; the alliance-activity row only while the war is open.
static std::vector<RowPtr> ExplanationRows(bool allianceWarOpen);
bool ShowsStripe() const { return bgColor == 1; }
