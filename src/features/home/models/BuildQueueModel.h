#pragma once
#include <cstdint>
#include <functional>

#include "features/home/models/HomeBuildingData.h"
#include "foundation/Singleton.h"

namespace msg {
class DBuildingWorker;
}

enum class eBuildQueueType : int { Free = 0, Vip = 1 };

// One builder: the free one, always there, or the VIP one while its life time lasts.
class BuildQueueData {
public:
    explicit BuildQueueData(eBuildQueueType type) : queueType(type) {}

    std::int32_t queueId = 0;
    const eBuildQueueType queueType;
    std::int32_t buildingId = 0;
    eBuildingState queueState = eBuildingState::Idle;
    // Server seconds, past 2038 as well.
    std::int64_t endTime = -1;
    std::int64_t lifeTime = 0;

    bool IsBusy() const;
    bool IsActive() const;
    void SetQueue(const msg::DBuildingWorker& worker);
    void RemoveQueue();
    void Clear();
};

// The two builder queues as the server describes them; applies their work to the buildings and
// tells a buy or upgrade whether a builder is free.
class BuildQueueModel : public Singleton<BuildQueueModel> {
public:
    BuildQueueData freeQueue{eBuildQueueType::Free};
    BuildQueueData vipQueue{eBuildQueueType::Vip};

    BuildQueueData& GetQueue(eBuildQueueType type) { return type == eBuildQueueType::Free ? freeQueue : vipQueue; }
    void SetQueue(const msg::DBuildingWorker& worker);
    void RemoveQueue(std::int32_t queueId);
    bool IsIdle() const;
    // True when a builder is free; otherwise offers to finish a running work for gems, which then
    // runs `callback`, and answers false.
    bool CheckBuildQueue(std::function<void()> callback);
    void CheckQueueJumpCD(std::int32_t gems, std::int32_t buildingId, std::int64_t endTime, const std::function<void()>& callback);
    bool JumpCD(std::int32_t gems, std::int32_t buildingId, std::int64_t endTime);
    void JumpCDTwiceNotariz(std::int32_t gems, std::int32_t buildingId, std::int64_t endTime);
    static void GemNotEnoughTip();
    bool GetBusyQueueCount(std::int32_t& count) const;
    static std::int32_t GetBuildQueueAllTime(const HomeBuildingData& record);
    void SetBuildQueueSound() const;
    void Clear();
};
