#pragma once
// The result record of a won battle as the result windows' tests open them with.
#include "battle/flow/BattleWindowParams.h"
#include "protocol/schema/records.pb.h"

// The four tokens (exp 30, food 200, iron 100, farmers 4), a gem of 5 and `items` item bonuses of
// one sn with the amounts 1, 2, ...
inline WindowParams::BattleResult WonResult(int battleType, int items, int itemSn) {
    WindowParams::BattleResult p;
    p.IsWin = true;
    p.IsShowEffect = true;
    p.BattleType = battleType;
    p.DDropInfo.set_exp(30);
    p.DDropInfo.set_food(200);
    p.DDropInfo.set_iron(100);
    p.DDropInfo.set_farmer(4);
    p.DDropInfo.set_diamond(5);
    for (int i = 0; i < items; ++i) {
        msg::DBonus* b = p.DDropInfo.add_bonus();
        b->set_type(2);
        b->set_amounttype(itemSn);
        b->set_amount(i + 1);
    }
    return p;
}
