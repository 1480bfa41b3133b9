// The extreme-value sweep's passes on small fixture messages: each kind sets the fields it is for,
// named with their elements, and leaves its near miss as sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/client/ClientSweep.h"
#include "config/ConfSchema.h"
#include "features/home/windows/HomeWindowParts.h"
#include "foundation/GameObjectUtil.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/records.pb.h"

namespace {

// The name must match a pass exactly. An unknown name records a non-fatal failure, since a helper
// that returns a value cannot use gtest's fatal macros, and gives back a pass that yields no value
// for any field, so the caller still has something to run.
ClientSweep::Pass PassNamed(const std::string& name) {
    for (const ClientSweep::Pass& p : ClientSweep::Passes(1'700'000'000))
        if (p.name == name) return p;
    ADD_FAILURE() << "no pass " << name;
    return {name, [](const google::protobuf::FieldDescriptor*, std::int64_t) { return std::optional<std::int64_t>(); }};
}

msg::DIntList Row(std::initializer_list<std::uint32_t> values) {
    msg::DIntList row;
    for (std::uint32_t v : values) row.add_value(v);
    return row;
}

// A table file as the packer writes it: version, flag, column count, row count, then the cells.
struct TableBytes {
    // Cells sit back to back with no padding, so a value can start at any offset. That is why both
    // writing and reading go through memcpy rather than a cast pointer.
    std::vector<std::uint8_t> bytes;
    template <class T>
    TableBytes& Put(T v) {
        const std::size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &v, sizeof(T));
        return *this;
    }
    // A text is a 16-bit length followed by its characters, with no terminator: "ab" takes 4 bytes
    // and an empty text 2.
    TableBytes& Text(const std::string& text) {
        Put(static_cast<std::int16_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    template <class T>
    T At(std::size_t offset) const {
        T v;
        std::memcpy(&v, bytes.data() + offset, sizeof(T));
        return v;
    }
};

// Paths are compared whole, so "medal" does not match "human.medal".
bool Has(const std::vector<std::string>& named, const std::string& path) {
    return std::find(named.begin(), named.end(), path) != named.end();
}

}  // namespace

TEST(ClientSweepPasses, EachKindSetsItsFieldsAndLeavesItsNearMiss) {
    struct Case {
        const char* kind;
        const char* pass;
        // Builds a new message on every call, because the pass changes the message in place.
        std::function<std::unique_ptr<google::protobuf::Message>()> fixture;
        const char* found;     // a field the pass sets, by its path
        // Spell this path in full, as Apply would write it; a misspelt one is never in the list,
        // and the check would then prove nothing.
        const char* nearMiss;  // the field beside it the pass leaves as sent
        // What the fixture holds after the pass, where the path alone does not show the fault's reach.
        std::function<void(const google::protobuf::Message&)> after = {};
    };
    const Case cases[] = {
        {"a float", "every value 3e9 : 1e9 in turn",
         [] {
             auto g = std::make_unique<msg::DWarGrid>();
             g->set_humanid(50);
             g->set_currentpoint(12);
             return g;
         },
         "currentPoint", "humanId"},
        {"two fields that differ", "every value 3e9 : 1e9 in turn",
         [] {
             auto h = std::make_unique<msg::DHuman>();
             h->set_id(7);
             h->set_diamond(1);
             h->set_food(2);
             return h;
         },
         "food", "id",
         [](const google::protobuf::Message& m) {
             const auto& h = dynamic_cast<const msg::DHuman&>(m);
             // One of the two fields takes 3e9 and the other 1e9. The sum and the inequality hold
             // whichever comes first, so the test does not depend on the order of the fields.
             EXPECT_NE(h.diamond(), h.food());
             EXPECT_EQ(h.diamond() + h.food(), 4'000'000'000);
         }},
        {"a second list element", "every value -1",
         [] {
             // One row is sent and three are expected back, so this pass also lengthens the list.
             // Indexes start at 0, which makes reward[3] the first row past the end.
             auto c = std::make_unique<msg::DMailContent>();
             *c->add_reward() = Row({1, 2, 3});
             return c;
         },
         "reward[1].value[2]", "reward[3].value[0]",
         [](const google::protobuf::Message& m) {
             const auto& c = dynamic_cast<const msg::DMailContent&>(m);
             // A fatal assertion leaves only this lambda; the loop over the cases goes on.
             ASSERT_EQ(c.reward_size(), 3);
             // The values are unsigned 32-bit, so -1 is stored as 4,294,967,295.
             for (const msg::DIntList& row : c.reward())
                 for (std::uint32_t v : row.value()) EXPECT_EQ(v, 0xFFFF'FFFFu);
         }},
        {"an allocation count", "every list's element 2 2^31-1, the rest as sent",
         [] {
             // The first row has an element 2, the value 1, which becomes 2,147,483,647. The
             // second row stops at element 1 and must stay two long: this pass replaces what is
             // there and does not pad.
             auto c = std::make_unique<msg::DMailContent>();
             *c->add_reward() = Row({3, 10, 1, 4, 5});
             *c->add_reward() = Row({2, 6});
             return c;
         },
         "reward[0].value[2]", "reward[0].value[1]",
         [](const google::protobuf::Message& m) {
             const auto& c = dynamic_cast<const msg::DMailContent&>(m);
             ASSERT_EQ(c.reward_size(), 2) << "the rows as sent";
             EXPECT_EQ(c.reward(0).value(2), 2'147'483'647u);
             EXPECT_EQ(c.reward(0).value(0), 3u) << "the row's kind as sent";
             EXPECT_EQ(c.reward(1).value_size(), 2);
         }},
        {"a count field", "every count 2^31-1, the rest as sent",
         [] {
             auto h = std::make_unique<msg::DHuman>();
             h->set_buyherobagamount(5);
             h->set_level(3);
             return h;
         },
         "buyHeroBagAmount", "level"},
        {"a store", "every store 3,000,000,000, the rest as sent",
         [] {
             // Only medal and food are set, so finding human.diamond shows that the pass also
             // fills stores the message did not carry.
             auto u = std::make_unique<msg::SCHumanUpdate>();
             u->mutable_human()->set_medal(9);
             u->mutable_human()->set_food(1);
             return u;
         },
         "human.diamond", "human.medal",
         [](const google::protobuf::Message& m) {
             const auto& h = dynamic_cast<const msg::SCHumanUpdate&>(m).human();
             EXPECT_EQ(h.food(), 3'000'000'000);
             EXPECT_EQ(h.iron(), 3'000'000'000) << "a store the message lacked";
             EXPECT_EQ(h.raidenergy(), 2'147'483'647) << "an int32 store at its top";
             EXPECT_EQ(h.medal(), 9);
         }},
        {"a store past 2^32", "every store 2^32+100, the rest as sent",
         [] { return std::make_unique<msg::SCHumanUpdate>(); }, "human.recruit", "human.exp",
         [](const google::protobuf::Message& m) {
             EXPECT_EQ(dynamic_cast<const msg::SCHumanUpdate&>(m).human().recruit(), (std::int64_t{1} << 32) + 100);
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<google::protobuf::Message> m = c.fixture();
        // Apply both changes the message and returns the paths it set, so it has to run before the
        // path checks and before the look at the contents.
        const std::vector<std::string> named = ClientSweep::Apply(PassNamed(c.pass), *m);
        EXPECT_TRUE(Has(named, c.found)) << c.kind << ": " << c.found;
        EXPECT_FALSE(Has(named, c.nearMiss)) << c.kind << ": " << c.nearMiss;
        if (c.after) c.after(*m);
    }
}

// A failed allocation is the sweep's finding, any other exception is not; a text is a negative
// figure unless it is the one signed change the raid report shows.
TEST(ClientSweepPasses, AnAllocationFailureAndANegativeFigureAreFoundAndTheirNearMissesAreNot) {
    EXPECT_NE(ClientSweep::AllocationFailure(std::make_exception_ptr(std::bad_alloc())), "");
    // A vector asked for more than its maximum size throws length_error rather than bad_alloc, so
    // both count as a failed allocation.
    EXPECT_NE(ClientSweep::AllocationFailure(std::make_exception_ptr(std::length_error("vector"))), "");
    EXPECT_EQ(ClientSweep::AllocationFailure(std::make_exception_ptr(std::runtime_error("refused"))), "");
    // A null pointer means no exception; it cannot be rethrown for inspection, so it has to give
    // the empty answer by itself.
    EXPECT_EQ(ClientSweep::AllocationFailure(nullptr), "");

    EXPECT_TRUE(ClientSweep::ShowsNegative("Rank\n-1"));
    // Here the dash stands between two digits and marks a range, so a search for "-" followed by a
    // digit would not be enough.
    EXPECT_FALSE(ClientSweep::ShowsNegative("Rank\n1-10"));
    EXPECT_TRUE(ClientSweep::SignedChange("UIRoot/WindowLayer/Window_EnemyRaid(Clone)/medal_num"));
    // The window and the last node must both match: this path differs only in the node, the next
    // only in the window.
    EXPECT_FALSE(ClientSweep::SignedChange("UIRoot/WindowLayer/Window_EnemyRaid(Clone)/note"));
    EXPECT_FALSE(ClientSweep::SignedChange("UIRoot/WindowLayer/Window_RaidBoxReward(Clone)/medal_num"));
}

// Every red the windows give a cost short of the stores reads as a shortfall; the orange, the white,
// the green and the yellow of costs that can be met do not.
TEST(ClientSweepPasses, EveryShortfallRedIsFoundAndTheOtherInksAreNot) {
    for (const engine::Color& red : {UIColor::red1, UIColor::red2, UIColor::red3, home_windows::kRed})
        EXPECT_TRUE(ClientSweep::IsShortfallInk(red)) << red.r << " " << red.g << " " << red.b;
    // The literal colour has red as its strongest channel, 0.5 against 0.1, yet must not match, so
    // dominant red alone does not decide.
    for (const engine::Color& other : {UIColor::org1, UIColor::white1, UIColor::green1, UIColor::yellow1, home_windows::kGreen,
                                       UIColor::shopRedFrameBg, engine::Color{0.5f, 0.1f, 0.1f, 1}})
        EXPECT_FALSE(ClientSweep::IsShortfallInk(other)) << other.r << " " << other.g << " " << other.b;
}

// A table's amount columns (a cost, a cap) take the value in every row; its key, an id and a text
// beside them keep theirs; a file that ends inside a row is left alone.
TEST(ClientSweepPasses, TheTablesAmountColumnsTakeTheValueAndTheColumnsBesideThemKeepTheirs) {
    // The order here must match the order in which the cells are put below, since the offsets
    // follow from it.
    static constexpr ColumnSchema kColumns[] = {
        {"sn", ColumnType::Int}, {"cost", ColumnType::Int}, {"heroId", ColumnType::Int}, {"name", ColumnType::String}, {"maxNum", ColumnType::Long}};
    const TableSchema table{"ConfFixture", "Fixture.bytes", "Fixture", ColumnType::Int, true, kColumns};
    TableBytes file;
    // The header takes 4 + (2 + 7) + 2 + 4 = 19 bytes, so the first row starts at an odd offset.
    // The 5 and the 2 must agree with the columns above and the rows below.
    file.Put<std::int32_t>(1).Text("Fixture").Put<std::int16_t>(5).Put<std::int32_t>(2);
    const std::size_t firstRow = file.bytes.size();
    // Offsets within this row: sn 0, cost 4, heroId 8, name 12, maxNum 16, for 24 bytes in all.
    file.Put<std::int32_t>(10).Put<std::int32_t>(50).Put<std::int32_t>(1001).Text("ab").Put<std::int64_t>(7);
    const std::size_t secondRow = file.bytes.size();
    // The empty text makes this row 22 bytes, so rows have no fixed stride and each text's length
    // must be read to find what follows it.
    file.Put<std::int32_t>(11).Put<std::int32_t>(60).Put<std::int32_t>(1002).Text("").Put<std::int64_t>(8);

    // Both values fit the 4-byte and the 8-byte column. With -1, all eight bytes of maxNum must be
    // written: filling only the low four would read back as 4,294,967,295.
    for (const std::int64_t value : {std::int64_t{2'147'483'647}, std::int64_t{-1}}) {
        std::vector<std::string> named;
        TableBytes out{ClientSweep::WithAmounts(file.bytes, table, value, &named)};
        // Equal size shows the cells were overwritten in place, and it must hold before the reads
        // below, which use offsets taken from the input.
        ASSERT_EQ(out.bytes.size(), file.bytes.size()) << value;
        // Each column is named once, in schema order, although two rows changed.
        EXPECT_EQ(named, (std::vector<std::string>{"ConfFixture.cost", "ConfFixture.maxNum"})) << value;
        EXPECT_EQ(out.At<std::int32_t>(firstRow), 10) << "the key";
        EXPECT_EQ(out.At<std::int32_t>(firstRow + 4), value);
        EXPECT_EQ(out.At<std::int32_t>(firstRow + 8), 1001) << "an id";
        EXPECT_EQ(out.At<std::int64_t>(firstRow + 16), value) << "past the text";
        EXPECT_EQ(out.At<std::int32_t>(secondRow + 4), value) << "the second row";
        EXPECT_EQ(out.At<std::int32_t>(secondRow + 8), 1002);
    }
    // Of the last 8-byte cell 5 bytes remain. The answer is an empty result, not a table with only
    // its first row changed.
    std::vector<std::uint8_t> cut(file.bytes.begin(), file.bytes.end() - 3);
    EXPECT_TRUE(ClientSweep::WithAmounts(cut, table, -1).empty());
}
