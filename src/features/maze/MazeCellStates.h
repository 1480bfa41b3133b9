#pragma once
// The states of the maze's cell machine (by cell type) and of the random cell's own machine (by
// random type). Most end by raising "ApplicationCMD_maze_can_jump", which frees the token for the
// next move; a state that opens a window leaves that to the window.
#include "features/maze/MazeStateMachine.h"

class MazeCellCommonState : public MazeState {
public:
    using MazeState::MazeState;
    void Enter(const std::any& data) override;
    void Exit() override {}
    void Update() override {}
    virtual bool IsTips() const { return isTips_; }
    virtual void SetIsTips(bool value) { isTips_ = value; }

private:
    bool isTips_ = true;
};

class MazeCellNone : public MazeCellCommonState {
public:
    using MazeCellCommonState::MazeCellCommonState;
    void Enter(const std::any& data) override;
};
class MazeCellStartPos : public MazeCellNone {
public:
    using MazeCellNone::MazeCellNone;
};
class MazeCellEndPos : public MazeCellNone {
public:
    using MazeCellNone::MazeCellNone;
};

class MazeCellBattle : public MazeCellCommonState {
public:
    using MazeCellCommonState::MazeCellCommonState;
    void Enter(const std::any& data) override;
};

class MazeCellReward : public MazeCellCommonState {
public:
    using MazeCellCommonState::MazeCellCommonState;
    void Enter(const std::any& data) override;
};

class MazeCellSelect : public MazeCellCommonState {
public:
    using MazeCellCommonState::MazeCellCommonState;
    void Enter(const std::any& data) override;
};

class MazeCellRandom : public MazeCellCommonState {
public:
    using MazeCellCommonState::MazeCellCommonState;
    ~MazeCellRandom() override;
    void Enter(const std::any& data) override;
    void Init(MazeStateMachine* machine) override;
    MazeStateMachine* randomMachine() const { return randomStateMachine.get(); }

private:
    std::unique_ptr<MazeStateMachine> randomStateMachine;
};

// The random events: each shows its message and ends by resting its machine in state 0.
class MazeRandomCommonState : public MazeState {
public:
    using MazeState::MazeState;
    void Enter(const std::any&) override {}
    void Exit() override { sc.reset(); }
    void Update() override {}

protected:
    // The dialog of the event; its confirm runs `act`.
    void dialog(const std::string& key, std::function<void()> act);
    void rest();
};

class MazeRandomNone : public MazeRandomCommonState {
public:
    using MazeRandomCommonState::MazeRandomCommonState;
};

// Moves the token to the cell given by the value (events 1 and 2).
class MazeRandomMoveNum : public MazeRandomCommonState {
public:
    using MazeRandomCommonState::MazeRandomCommonState;
    void Enter(const std::any& data) override;

protected:
    virtual std::string message(int from, int to) const;
};
class MazeRandomMoveStartOrEnd : public MazeRandomMoveNum {
public:
    using MazeRandomMoveNum::MazeRandomMoveNum;

protected:
    std::string message(int from, int to) const override;
};

class MazeRandomResetState : public MazeRandomCommonState {
public:
    using MazeRandomCommonState::MazeRandomCommonState;
    void Enter(const std::any& data) override;
};

// Events that only show their message (the skill lists already changed with the reply).
class MazeRandomMessage : public MazeRandomCommonState {
public:
    MazeRandomMessage(MazeGridCtrl* grid, const char* key) : MazeRandomCommonState(grid), key_(key) {}
    void Enter(const std::any& data) override;

private:
    const char* key_;
};

class MazeRandomRemoveAltar : public MazeRandomMessage {
public:
    explicit MazeRandomRemoveAltar(MazeGridCtrl* grid) : MazeRandomMessage(grid, "migong_UI_17") {}
};
class MazeRandomRemoveRandom : public MazeRandomMessage {
public:
    explicit MazeRandomRemoveRandom(MazeGridCtrl* grid) : MazeRandomMessage(grid, "migong_UI_18") {}
};
class MazeRandomAddRandom : public MazeRandomMessage {
public:
    explicit MazeRandomAddRandom(MazeGridCtrl* grid) : MazeRandomMessage(grid, "migong_UI_20") {}
};

class MazeRandomRemoveDieIcon : public MazeRandomCommonState {
public:
    using MazeRandomCommonState::MazeRandomCommonState;
    void Enter(const std::any& data) override;
};

// Sends the move to a cell (the type sent for the start cell is 0).
void SendMazeMove(int cellIndex);
