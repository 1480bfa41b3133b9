#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// The persistent scene object "GameUpdateManager" that hosts the update road's routines (the
// document and list fetches' waits, the download passes). Made on first use, and again after the
// scene that held it was torn down.
class UpdateRoutineHost : public engine::Component {
public:
    static engine::RoutineHandle Run(engine::Routine routine);
    static void Stop(const engine::RoutineHandle& handle);

protected:
    void OnDestroy() override;

private:
    static UpdateRoutineHost* Host();
    inline static UpdateRoutineHost* instance_ = nullptr;
};
