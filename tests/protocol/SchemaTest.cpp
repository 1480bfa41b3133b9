// The schema as a whole: its counts, id families and pairing convention, checked by reflection.
#include "protocol/MsgCatalog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "protocol/schema/options.pb.h"

namespace protocol {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

// Linear search by class name, null when there is none. The pointer refers to the catalog's own
// entry, so callers can read the id from it but do not own it.
const MsgInfo* ByName(const std::string& name) {
    for (const MsgInfo& info : MsgCatalog::All())
        if (info.name == name) return &info;
    return nullptr;
}

// With a start position of 0, rfind can match only at the beginning, so the rest of the string is
// not searched.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Builds the key used for counting, such as "required int32". A label outside the three in the map
// makes at() throw.
std::string Kind(const FieldDescriptor* field) {
    static const std::map<FieldDescriptor::Label, std::string> labels = {
        {FieldDescriptor::LABEL_REQUIRED, "required"},
        {FieldDescriptor::LABEL_OPTIONAL, "optional"},
        {FieldDescriptor::LABEL_REPEATED, "repeated"}};
    // Nested messages are counted together as "record", whatever their class; other types keep
    // protobuf's own name, so string and bytes stay separate.
    const std::string type = field->type() == FieldDescriptor::TYPE_MESSAGE ? "record" : field->type_name();
    return labels.at(field->label()) + " " + type;
}

// Walks all classes once, gathers the tallies and compares them at the end. Adding or removing a
// class or field therefore means updating the numbers below.
TEST(Schema, ClassesAndFieldsAsListed) {
    const auto& classes = MsgCatalog::AllClasses();
    std::map<std::string, int> prefixes, kinds;
    int withoutFields = 0;
    std::set<std::string> upperCaseNames;
    for (const Descriptor* type : classes) {
        EXPECT_EQ(type->file()->package(), "msg");
        // Records are marked by a single D, while messages carry two letters, so DHero counts
        // under "D" and CSLogin under "CS". A class with some other prefix would add a key and
        // fail the map comparison.
        ++prefixes[type->name().substr(0, type->name()[0] == 'D' ? 1 : 2)];
        if (type->field_count() == 0) ++withoutFields;
        for (int i = 0; i < type->field_count(); ++i) {
            const FieldDescriptor* field = type->field(i);
            ++kinds[Kind(field)];
            // Unpacked lists write a key before each element, so turning packing on would change
            // the bytes sent.
            EXPECT_FALSE(field->is_packed()) << type->name() << "." << field->name();
            // Without declared defaults, an absent number reads as 0 and an absent string as
            // empty.
            EXPECT_FALSE(field->has_default_value()) << type->name() << "." << field->name();
            // The cast matters because isupper is undefined for negative char values.
            if (std::isupper(static_cast<unsigned char>(field->name()[0])))
                upperCaseNames.insert(type->name() + "." + field->name());
        }
    }
    EXPECT_EQ(classes.size(), 502u);
    // The three counts add up to the 502 classes, and CS plus SC gives the 402 messages expected
    // in the catalog.
    EXPECT_EQ(prefixes, (std::map<std::string, int>{{"CS", 165}, {"SC", 237}, {"D", 100}}));
    EXPECT_EQ(withoutFields, 33);
    EXPECT_EQ(upperCaseNames, (std::set<std::string>{"DBoxMission.CDTime", "SCBattleResult.ContinuePenalty"}));
    // These counts add up to 1615 fields. A kind not listed here, such as an enum or a double,
    // would appear as an extra key and fail the comparison.
    const std::map<std::string, int> expected = {
        {"required int32", 447}, {"required int64", 100}, {"required uint32", 12}, {"required uint64", 8},
        {"required float", 4},   {"required bool", 113},  {"required string", 69}, {"required bytes", 1},
        {"required record", 22}, {"optional int32", 328}, {"optional int64", 76},  {"optional uint32", 6},
        {"optional uint64", 2},  {"optional float", 19},  {"optional bool", 52},   {"optional string", 90},
        {"optional record", 76}, {"repeated int32", 47},  {"repeated int64", 6},   {"repeated uint32", 1},
        {"repeated uint64", 1},  {"repeated string", 3},  {"repeated record", 132}};
    EXPECT_EQ(kinds, expected);
}

// Descriptor fields come in declaration order, not sorted by tag, so the lists show where the two
// differ: DBattleHero declares tag 5 after 7, and DChatMessageInfo declares 7 before 5.
TEST(Schema, TwoClassesDeclareFieldsOutOfTagOrder) {
    // An unknown class name yields an empty list, which then fails against the expected tags.
    auto tags = [](const char* name) {
        std::vector<int> out;
        for (const Descriptor* type : MsgCatalog::AllClasses())
            if (type->name() == name)
                for (int i = 0; i < type->field_count(); ++i) out.push_back(type->field(i)->number());
        return out;
    };
    EXPECT_EQ(tags("DBattleHero"), (std::vector<int>{1, 2, 3, 4, 6, 7, 5, 8, 9, 10}));
    EXPECT_EQ(tags("DChatMessageInfo"), (std::vector<int>{1, 2, 3, 4, 7, 5}));
}

TEST(Schema, EveryMessageHasItsIdAndEveryRecordNone) {
    auto all = MsgCatalog::All();
    ASSERT_EQ(all.size(), 402u);
    // Strictly rising ids also prove that no id is used twice.
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].id, all[i].id) << all[i].name;
    EXPECT_EQ(all.front().name, "SCMsgFill");
    EXPECT_EQ(all.front().id, 101);
    EXPECT_EQ(msg::MsgDef::CSLogin, 111);
    EXPECT_EQ(msg::MsgDef::SCHeroLock, 1512);
    for (const MsgInfo& info : all) {
        const Message& prototype = info.prototype();
        EXPECT_EQ(prototype.GetDescriptor()->name(), info.name);
        EXPECT_EQ(MsgCatalog::Id(prototype), info.id);
        EXPECT_EQ(info.fromServer, StartsWith(std::string(info.name), "SC"));
        // Compares addresses, not contents: it holds only while All() gives a view of the same
        // entries that Find searches. Returning copies from either would break it.
        EXPECT_EQ(MsgCatalog::Find(info.id), &info);
        EXPECT_EQ(MsgCatalog::Name(info.id), info.name);
        auto created = MsgCatalog::NewServerMessage(info.id);
        if (info.fromServer) {
            ASSERT_TRUE(created) << info.name;
            EXPECT_EQ(created->GetDescriptor(), prototype.GetDescriptor());
        } else {
            // Requests are known to the catalog but cannot be created as incoming messages, so
            // asking for one by id yields null.
            EXPECT_EQ(created, nullptr) << info.name;
        }
    }
    for (const Descriptor* type : MsgCatalog::AllClasses()) {
        const bool isRecord = type->name()[0] == 'D';
        // The id is an option on the message type itself; it must be set on messages and absent
        // from records.
        EXPECT_EQ(type->options().HasExtension(msg::msg_id), !isRecord) << type->name();
    }
    // Id 102 lies in a gap, so there is no name and the number itself is returned as text; a
    // negative id is treated likewise.
    EXPECT_EQ(MsgCatalog::Name(102), "102");
    EXPECT_EQ(MsgCatalog::Name(-7), "-7");
}

// One block of ids, with both ends included, and the number of requests and server messages in it.
// Gaps are inclusive pairs too, so {1707, 1707} is a single unused id.
struct Family {
    int first, last, requests, serverMessages;
    std::vector<std::pair<int, int>> gaps;
};

// For each block, the used ids must equal the span less its gaps. In the first, 101 to 190 is 90
// ids, the gaps take 9 and 26, and the remaining 55 are 24 requests and 31 server messages.
TEST(Schema, IdFamilies) {
    const std::vector<Family> families = {
        {101, 190, 24, 31, {{102, 110}, {128, 153}}},
        {1101, 1120, 4, 16, {}},
        {1301, 1306, 3, 3, {}},
        {1401, 1409, 3, 6, {}},
        {1501, 1524, 11, 13, {}},
        {1601, 1667, 19, 19, {{1617, 1619}, {1627, 1629}, {1633, 1639}, {1643, 1649}, {1651, 1659}}},
        {1701, 1712, 3, 8, {{1707, 1707}}},
        {1801, 1806, 2, 4, {}},
        {1901, 1902, 1, 1, {}},
        {2001, 2004, 2, 2, {}},
        {2101, 2132, 14, 18, {}},
        {2201, 2210, 6, 4, {}},
        {2301, 2309, 4, 5, {}},
        {2401, 2415, 5, 10, {}},
        {2501, 2506, 2, 4, {}},
        {2601, 2624, 9, 15, {}},
        {2701, 2724, 7, 16, {{2715, 2715}}},
        {3201, 3213, 7, 6, {}},
        {3301, 3311, 5, 6, {}},
        {5001, 5050, 22, 28, {}},
        {5201, 5223, 8, 15, {}},
        {6001, 6011, 4, 7, {}},
    };
    std::size_t covered = 0;
    for (const Family& family : families) {
        SCOPED_TRACE(family.first);
        int requests = 0, serverMessages = 0;
        for (int id = family.first; id <= family.last; ++id) {
            bool inGap = false;
            for (auto [from, to] : family.gaps) inGap = inGap || (id >= from && id <= to);
            const MsgInfo* info = MsgCatalog::Find(id);
            // Checks both ways: an id inside a gap must be unused, and an id outside one must
            // exist.
            EXPECT_EQ(info == nullptr, inGap) << id;
            if (info) ++(info->fromServer ? serverMessages : requests);
        }
        EXPECT_EQ(requests, family.requests);
        EXPECT_EQ(serverMessages, family.serverMessages);
        covered += requests + serverMessages;
    }
    // The blocks do not overlap, so equal totals mean that no message has an id outside them.
    EXPECT_EQ(covered, MsgCatalog::All().size());
}

// A reply takes its request's id plus one and its name with CS turned into SC, sometimes with
// Result added; the exceptions below are the schema's own and must not grow silently.
TEST(Schema, PairingConvention) {
    std::set<std::string> paired, withResult, unpairedRequests, pushesAndOthers;
    for (const MsgInfo& info : MsgCatalog::All()) {
        const std::string name(info.name);
        const MsgInfo* next = MsgCatalog::Find(info.id + 1);
        if (info.fromServer) continue;
        const std::string reply = "SC" + name.substr(2);
        // CSLogin has id 111 and SCLoginResult 112, so it counts as paired and, because of the
        // suffix, also lands in withResult.
        if (next && next->fromServer && (next->name == reply || next->name == reply + "Result")) {
            paired.insert(name);
            if (next->name != reply) withResult.insert(name);
        } else {
            unpairedRequests.insert(name);
        }
    }
    for (const MsgInfo& info : MsgCatalog::All()) {
        const MsgInfo* before = MsgCatalog::Find(info.id - 1);
        // Collects server messages whose preceding id is not a request. The name is not compared,
        // so SCPushTopics, which follows CSPushToken, is left out although it is no reply by name.
        if (info.fromServer && !(before && !before->fromServer)) pushesAndOthers.insert(std::string(info.name));
    }
    // With the 39 requests listed as exceptions below, this accounts for all 165 requests.
    EXPECT_EQ(paired.size(), 126u);
    EXPECT_EQ(withResult, (std::set<std::string>{"CSLogin", "CSCharacterLogin", "CSAccountReconnect", "CSBuyShopItem",
                                                 "CSPointStoreBuy", "CSReceiveRechargeReward", "CSPellioLogin",
                                                 "CSBuyBuilding", "CSUpgradeBuilding", "CSCancelCraftResearch",
                                                 "CSCancelTrainResearch"}));

    // Replies bearing the request's name at another id.
    const std::map<std::string, int> elsewhere = {{"SCGameRate", 170},          {"SCPellioChangeChatRoom", 3213},
                                                  {"SCCompleteBuildingWorker", 5044}, {"SCTrainDrawHero", 5045},
                                                  {"SCCraftDrawItem", 5046}};
    for (auto [name, id] : elsewhere) EXPECT_EQ(MsgCatalog::Name(id), name);
    // The next id is a server message of another name.
    const std::map<std::string, std::string> nextOther = {
        {"CSPushToken", "SCPushTopics"},
        {"CSGameRate", "SCKickPlayer"},
        {"CSGmCmd", "SCGameError"},
        {"CSBackToMainCity", "SCInformMsg"},
        {"CSBattleResultEventTest", "SCBattleLogInit"},
        {"CSExchangeFunc", "SCExchangeResourcesResult"},
        {"CSModifyBlackList", "SCBlackList"},
        {"CSRechargeTest", "SCRechargePackageList"},
        {"CSPellioModifyBlackList", "SCPellioBlackList"},
        {"CSCompleteBuildingWorker", "SCRemoveBuildingWorker"},
        {"CSCollectBuilding", "SCBuildingCurrencyChanged"},
        {"CSCompleteCraftBuildItem", "SCCraftAddItem"},
        {"CSCraftChangeCount", "SCCraftCancelBuild"},
        {"CSCompleteTrainTrainHero", "SCTrainAddHero"},
        {"CSTrainChangeCount", "SCTrainCancelBuild"}};
    // The next id is another request or nothing.
    const std::set<std::string> nextNone = {
        "CSSetConfig",           "CSClearRedPoint",      "CSSetGuide",           "CSItemUseNew",
        "CSBattleResultTest",    "CSStageLevelBattleNew", "CSPvpBattleNew",      "CSLeagueBossBattleNew",
        "CSBattlePing",          "CSGainBlackList",      "CSChangeChatRoom",     "CSLuckyWheel",
        "CSPellioGainBlackList", "CSPellioChangeChatRoom", "CSEquipGet",          "CSCompleteUpgradeBuilding",
        "CSCraftResearchItem",   "CSCompleteCraftResearch", "CSCraftBuildItem",   "CSCraftDrawItem",
        "CSTrainResearchItem",   "CSCompleteTrainResearch", "CSTrainTrainHero",   "CSTrainDrawHero"};

    // The two exception lists are merged here, and each entry is also checked for its own reason
    // before the merged set is compared.
    std::set<std::string> listed(nextNone);
    for (const auto& [request, next] : nextOther) {
        listed.insert(request);
        const MsgInfo* info = ByName(request);
        ASSERT_TRUE(info) << request;
        // Should nothing follow the request, Name would return the number as text, and the
        // comparison would fail.
        EXPECT_EQ(MsgCatalog::Name(info->id + 1), next);
    }
    for (const std::string& request : nextNone) {
        const MsgInfo* info = ByName(request);
        ASSERT_TRUE(info) << request;
        const MsgInfo* next = MsgCatalog::Find(info->id + 1);
        EXPECT_TRUE(!next || !next->fromServer) << request;
    }
    // Set equality works in both directions: a new request without a matching reply fails, and so
    // does a listed one that has gained its reply.
    EXPECT_EQ(unpairedRequests, listed);
    // Of the 237 server messages, 141 directly follow a request: 126 matching replies and the 15
    // of another name. That leaves 96.
    EXPECT_EQ(pushesAndOthers.size(), 96u);
}

}  // namespace
}  // namespace protocol
