#pragma once
#include <cstdint>

// The two channels the chat screens switch between.
enum class ChatType : std::int32_t { ROOMCHAT = 1, ALLIANCECHAT = 2 };
