#pragma once
#include <cstdint>
#include <vector>

#include "foundation/Hook.h"
#include "protocol/schema/calendar.pb.h"
#include "state/HandlerTable.h"

// The calendar, tarot, lucky-wheel and recharge-points messages, each passed to the model of its
// activity. The tarot replies and the wheel's reward carry a verdict read here: a refusal writes
// its error line and tells no model. It keeps no state.
class SCActivityHandler : public HandlerTable<SCActivityHandler> {
public:
    SCActivityHandler();

    // The activity models' entries. Their models install them when they start; until a model is
    // built its entries say so in the log the first time a message reaches them.
    struct Models {
        Hook<void(std::int32_t sn, std::int32_t activityType, std::int64_t endTime, std::int64_t startTime,
                  const std::vector<msg::DDailyGrid>& grids)>
            OnSCCalendarGiftInit{"ActivityModel.OnSCCalendarGiftInit"};
        Hook<void(const std::vector<msg::DDailyGrid>& grids)> OnSCCalendarGiftUpdate{"ActivityModel.OnSCCalendarGiftUpdate"};
        Hook<void(std::int32_t sn)> OnSCActivityClose{"ActivityModel.OnSCActivityClose"};
        Hook<void(const msg::SCActivityTarotInit&)> SCActivityTarotInit{"ActivityModel.SCActivityTarotInit"};
        Hook<void(const msg::SCActivityTarotUpdate&)> SCActivityTarotUpdate{"ActivityModel.SCActivityTarotUpdate"};
        Hook<void()> OpenTarot{"ActivityModel.OpenTarot"};
        Hook<void()> ClearSelectRewardList{"ActivityModel.ClearSelectRewardList"};
        Hook<void(const msg::SCLuckyWheelReward&)> OnScLuckyWheelReward{"WheelModel.OnScLuckyWheelReward"};
        Hook<void(const msg::SCLuckyWheelInit&)> OnSCLuckyWheelInit{"WheelModel.OnSCLuckyWheelInit"};
        Hook<void(const msg::SCLuckyWheelUpdate&)> OnSCLuckyWheelUpdate{"WheelModel.OnSCLuckyWheelUpdate"};
        Hook<void(const msg::SCRechargePointInit&)> SCRechargePointInit{"PointsStoreModel.SCRechargePointInit"};
        Hook<void(const msg::SCRechargePointUpdate&)> SCRechargePointUpdate{"PointsStoreModel.SCRechargePointUpdate"};
        Hook<void(const msg::SCPointStoreBuyResult&)> SCPointStoreBuyResult{"PointsStoreModel.SCPointStoreBuyResult"};
        Hook<void(const msg::SCReceiveRechargeRewardResult&)> SCReceiveRechargeRewardResult{
            "PointsStoreModel.SCReceiveRechargeRewardResult"};
        Models();
    };
    static Models& Model();

    void OnSCCalendarGiftInit(const msg::SCCalendarGiftInit& msg);
    void OnSCCalendarGiftUpdate(const msg::SCCalendarGiftUpdate& msg);
    void OnSCActivityClose(const msg::SCActivityClose& msg);
    void OnSCActivityTarotInit(const msg::SCActivityTarotInit& msg);
    void OnSCActivityTarotUpdate(const msg::SCActivityTarotUpdate& msg);
    void OnSCActivityTarotSelectPool(const msg::SCActivityTarotSelectPool& msg);
    void OnSCActivityTarotStart(const msg::SCActivityTarotStart& msg);
    void OnSCActivityTarotOpen(const msg::SCActivityTarotOpen& msg);
    void OnSCActivityTarotReset(const msg::SCActivityTarotReset& msg);
    void OnSCLuckyWheelReward(const msg::SCLuckyWheelReward& msg);
    void OnSCLuckyWheelInit(const msg::SCLuckyWheelInit& msg);
    void OnSCLuckyWheelUpdate(const msg::SCLuckyWheelUpdate& msg);
    void OnSCRechargePointInit(const msg::SCRechargePointInit& msg);
    void OnSCRechargePointUpdate(const msg::SCRechargePointUpdate& msg);
    void OnSCPointStoreBuyResult(const msg::SCPointStoreBuyResult& msg);
    void OnSCReceiveRechargeRewardResult(const msg::SCReceiveRechargeRewardResult& msg);
};
