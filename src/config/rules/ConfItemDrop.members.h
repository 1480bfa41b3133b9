// The item rows a drop group shows: each item of `itemID` with the count at the same index of
// `rateNum`; a count list that stops short is a logged miss with count 0.
struct ShownItem {
    int itemID = 0;
    int count = 0;
};
std::vector<ShownItem> ShownItems() const;
