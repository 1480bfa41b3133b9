#pragma once
// The machine that plays what a reached maze cell means, and the base of its states. A switch
// leaves the current state even when the same one is asked for again, so re-entering a cell
// type always runs its entry afresh.
#include <any>
#include <memory>
#include <vector>

#include "protocol/schema/maze.pb.h"

class MazeGridCtrl;
class MazeStateMachine;

class MazeState {
public:
    explicit MazeState(MazeGridCtrl* grid) : ctrl(grid) {}
    virtual ~MazeState() = default;
    virtual void Enter(const std::any& data) = 0;
    virtual void Exit() = 0;
    virtual void Update() = 0;
    virtual void Init(MazeStateMachine* machine) { stateMachine = machine; }

protected:
    // The move reply of the data, none for anything else.
    static const msg::SCMazeMove* Reply(const std::any& data) { return std::any_cast<msg::SCMazeMove>(&data); }

    MazeGridCtrl* ctrl;
    std::shared_ptr<msg::SCMazeMove> sc;
    MazeStateMachine* stateMachine = nullptr;
};

class MazeStateMachine {
public:
    explicit MazeStateMachine(std::vector<std::unique_ptr<MazeState>> states);
    void Change(int state, const std::any& data);
    void Exit();
    void Update();
    MazeState* current() const { return curState; }
    MazeState* state(int index) const { return states_[static_cast<std::size_t>(index)].get(); }
    int size() const { return static_cast<int>(states_.size()); }

private:
    std::vector<std::unique_ptr<MazeState>> states_;
    MazeState* curState = nullptr;
};
