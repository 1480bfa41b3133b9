#pragma once
#include <memory>

class ConfElement;

// One board column of a tutorial battle, scripted by an element-sequence row: its five starting
// cells top to bottom, then up to 24 drops, each read by computed column name "line" + counter.
class ScriptedColumn {
public:
    static constexpr int LAST_SCRIPTED_LINE = 29;

    // A null row scripts nothing: every cell is drawn by the ordinary weights.
    explicit ScriptedColumn(std::shared_ptr<const ConfElement> row) : row_(std::move(row)) {}

    // Jewel type of the next cell; 0 means draw it by the ordinary weights. Every call moves the
    // counter on, a 0 included, so a column takes its 25th and later drops at random.
    int Next();
    int Counter() const { return counter_; }

private:
    std::shared_ptr<const ConfElement> row_;
    int counter_ = 1;
};
