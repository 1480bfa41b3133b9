#pragma once
#include <cstdint>

// Asks the server for a payment order before a real-money purchase.
class ShopNetManager {
public:
    static ShopNetManager& Instance();
    void RequestRechargeOrder(std::int32_t productSn);
};
