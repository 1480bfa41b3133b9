// A townsperson's walk along its path: forward to the last point, back to the first, without end.
class Walk {
public:
    // A walk over `points` points that starts on the point at `startIndex`. A path too short to
    // walk, or a start outside it, stands on its first point.
    Walk(std::int32_t points, std::int32_t startIndex);

    std::int32_t Current() const { return current_; }
    std::int32_t Next() const { return next_; }
    // The leg ended: the next point becomes the current one.
    void Step();

private:
    std::int32_t last_;
    std::int32_t current_ = 0;
    std::int32_t next_;
    bool forward_ = true;
};

// The walk of this row's path from its start index.
Walk StartWalk() const { return Walk(static_cast<std::int32_t>(pointList.size()), playstartIndex); }

// Shown from its stronghold level on.
bool ShownAt(std::int32_t strongholdLevel) const { return strongholdLv <= strongholdLevel; }
