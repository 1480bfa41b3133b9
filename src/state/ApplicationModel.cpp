/*
 * Merges each list into one map: a key sent again takes the new value, a key left out keeps its
 * old one.
 */
#include "state/ApplicationModel.h"

#include "protocol/schema/records.pb.h"

void ApplicationModel::SetSwitch(const google::protobuf::RepeatedPtrField<msg::DGameSwitch>& list) {
    for (const msg::DGameSwitch& entry : list) switchDic[entry.switchkey()] = entry.switchvalue();
}

std::string ApplicationModel::GetSwitch(const std::string& key) const {
    auto found = switchDic.find(key);
    return found == switchDic.end() ? std::string("0") : found->second;
}
