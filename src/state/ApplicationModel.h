#pragma once
#include <string>
#include <unordered_map>

#include "foundation/Singleton.h"
#include "google/protobuf/repeated_ptr_field.h"

namespace msg {
class DGameSwitch;
}

// The server's feature switches: the value last sent for each key, "0" for a key never sent.
class ApplicationModel : public Singleton<ApplicationModel> {
public:
    void SetSwitch(const google::protobuf::RepeatedPtrField<msg::DGameSwitch>& list);
    std::string GetSwitch(const std::string& key) const;
    // Whether the server has sent the key at all (GetSwitch cannot tell an absent key from "0").
    bool HasSwitch(const std::string& key) const { return switchDic.contains(key); }
    bool FamilySwitch() const { return GetSwitch("family_system_close") == "0"; }

private:
    std::unordered_map<std::string, std::string> switchDic;
};
