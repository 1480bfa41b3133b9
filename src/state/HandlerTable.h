#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "net/MessageManger.h"
#include "net/MsgHandler.h"

// A handler class as a table, one line per message id: the id and the method it is bound to. An
// id without reaction is bound to nothing, so its message is consumed without effect. Register
// and UnRigester walk the table in its order.
template <class Self>
class HandlerTable : public IMessageHandler {
public:
    void Register() override {
        for (const auto& [id, call] : table_) Utils::MsgHandler::Reg(id, call);
    }
    void UnRigester() override {
        for (const auto& [id, call] : table_) Utils::MsgHandler::UnReg(id, call);
    }

protected:
    template <class M>
    void bind(std::int32_t id, void (Self::*method)(const M&)) {
        table_.emplace_back(id, [this, method](const Utils::MsgObject& msg) {
            (static_cast<Self*>(this)->*method)(Utils::MsgHandler::Cast<M>(msg));
        });
    }
    void consume(std::int32_t id) {
        table_.emplace_back(id, [](const Utils::MsgObject&) {});
    }

private:
    std::vector<std::pair<std::int32_t, Utils::MsgHandler::MsgFunc>> table_;
};
