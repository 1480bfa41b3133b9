#pragma once
#include "engine/Component.h"

// A component that starts itself at a chosen moment of its life.
class AutoPlay : public engine::Component {
public:
    enum class PlayMoment : int { None = 0, OnAwake = 1, OnEnable = 2, OnStart = 3 };

    PlayMoment m_playMoment = PlayMoment::None;

    virtual void Play() {}

protected:
    AutoPlay() = default;
    AutoPlay(const AutoPlay&) = default;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
};
