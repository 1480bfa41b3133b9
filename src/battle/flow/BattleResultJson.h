#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "protocol/schema/records.pb.h"

// The local battle log's text: the result record as one JSON object, every field under its name
// (records as objects, lists as arrays) and, beside each optional field, its presence flag under
// the field's name followed by "Specified". Only this program reads the file back.
class BattleResultJson {
public:
    static std::string Write(const msg::DBattleResult& record);
    // Nothing when the text is not JSON or not a result record's object.
    static std::optional<msg::DBattleResult> Read(std::string_view text);
};
