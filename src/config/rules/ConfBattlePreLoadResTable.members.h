// The four lists every battle preloads: each column's non-empty cells over all rows, in file
// order, built the first time they are asked for and kept for the run.
struct PreloadLists {
    std::vector<std::string> otherResourceList;
    std::vector<std::string> resNameArrPartical;
    std::vector<std::string> resNameArrSpine;
    std::vector<std::string> resNameAudio;
};
static const PreloadLists& Preload();
static PreloadLists BuildPreload();
