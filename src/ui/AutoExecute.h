/*
 * Stores two optional callbacks and runs them from the start and end hooks of a timed run.
 */
#pragma once
#include <functional>

#include "foundation/AutoPlay.h"

// Calls one action when its run starts and another when it ends.
class AutoExecute : public engine::Copyable<AutoExecute, AutoRun> {
public:
    std::function<void()> m_startAction;
    std::function<void()> m_finishAction;

    using AutoRun::Play;
    void Play(std::function<void()> onStart, std::function<void()> onFinish) {
        // Both actions are stored before Play, which calls the start action immediately when there
        // is practically no delay.
        m_startAction = std::move(onStart);
        m_finishAction = std::move(onFinish);
        Play();
    }

protected:
    void OnPlayStart() override {
        if (m_startAction) m_startAction();
    }
    void OnPlayEnd() override {
        if (m_finishAction) m_finishAction();
    }
};
