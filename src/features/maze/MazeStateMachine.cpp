/*
 * Owns a fixed list of states and runs at most one, leaving the old state before entering the
 * next.
 */
#include "features/maze/MazeStateMachine.h"

#include "engine/EngineLog.h"

MazeStateMachine::MazeStateMachine(std::vector<std::unique_ptr<MazeState>> states) : states_(std::move(states)) {
    for (auto& s : states_) s->Init(this);
}

void MazeStateMachine::Change(int state, const std::any& data) {
    // With four states, -1 and 4 are both refused and the current state keeps running.
    if (state < 0 || state >= size()) {
        engine::EngineLog::Error("切换状态失败 数组下标越界");
        return;
    }
    if (curState) curState->Exit();
    curState = states_[static_cast<std::size_t>(state)].get();
    curState->Enter(data);
}

void MazeStateMachine::Exit() {
    if (!curState) return;
    curState->Exit();
    curState = nullptr;
}

void MazeStateMachine::Update() {
    if (curState) curState->Update();
}
