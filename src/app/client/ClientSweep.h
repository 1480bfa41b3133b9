#pragma once
// The extreme-value sweep: after the main job's run, every server message the client binds a
// handler to is fed again with each of its integer, enum, time and float fields (top level and nested, by
// reflection over the message's type) set in turn to the values a wire can carry: 0, -1, 2^31-1,
// 2^31, 2^32+1, 2^53 and the type's ends, and a time field also 2^31 s and 2^32 s past the clock in
// either unit. Each message starts from the last one of its id the server sent in the run (an empty
// one when none came). Frames run on the virtual clock. Then, once per value, every message with all
// its fields at that value (ids and kinds kept, so that the rows are still found; every list it holds
// made several elements long, each element set) and every stop of the screenshot tour opened on it;
// passes that keep the run's values but for a count (each element of a list of numbers in turn, or a
// field named as one) at 2^31-1, or the player's stores past 2^31 and past 2^32; and all those passes
// again with the server's clock moved past 2^31 s and past 2^32 s; last, the stops on the tables with
// every amount column (a cost, a cap, a bag's size, a count) at 2^31-1 and at -1. Built with the conversion checks, a value lost on its way to the
// screen reports with its line; the sweep itself finds a negative figure the run did not show, a
// window that closes as it opens for an end still far ahead, and an allocation a fed count failed.
// The HUD is made anew on each clock and in each pass over the stores, so that what its making
// reads meets those values; made twice on one clock, a prompt it queues again is a finding. With
// the stores raised, a text turned to the shortfall's red that the run showed otherwise is one too.
#include <cstdint>
#include <functional>
#include <optional>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "net/MsgHandler.h"

class ClientClock;
struct TableSchema;
namespace engine {
class FrameLoop;
struct Color;
}

class ClientSweep {
public:
    // From the client's start: keeps each id's last message as the run receives it.
    void Listen();
    // After the run, home screen showing. Prints each finding and a summary line.
    void Run(engine::FrameLoop& loop, ClientClock& clock);
    std::size_t Findings() const { return findings_.size(); }
    ~ClientSweep();

    // The values a field of this type is set to, as the wire's parser leaves them in it.
    static std::vector<std::int64_t> ValuesFor(int cppType, bool time, std::int64_t base, std::int64_t nowSeconds);
    // The values a float or double field is set to: not a number, both infinities, past the int32
    // range either way, past a float's, and a negative fraction.
    static std::vector<double> RealValues();
    // True for a text that reads as a negative number ("-7/10", "-00:05"; not "1-10").
    static bool ShowsNegative(const std::string& text);
    // A table file's bytes with each column that reads as an amount (a cost, a cap, a bag's size, a
    // count; not the key, an id or a kind) at `value` in every row, the columns set named in
    // `named` ("ConfShop.price"); empty where none is or the file does not read as its schema.
    static std::vector<std::uint8_t> WithAmounts(std::span<const std::uint8_t> file, const TableSchema& table, std::int64_t value,
                                                 std::vector<std::string>* named = nullptr);
    // The exception's text where it is a failed allocation (too large, or past a container's
    // length), empty for any other.
    static std::string AllocationFailure(const std::exception_ptr& e);
    // True for the ink the windows give a cost the player cannot meet: a red (not an orange, nor a
    // pink so pale that it reads as white).
    static bool IsShortfallInk(const engine::Color& c);
    // True for the few texts whose figure is a signed change by nature, named by their object's path.
    static bool SignedChange(const std::string& objectPath);

    // A view pass: what each field of every message is set to, or nothing to keep the run's value.
    struct Pass {
        std::string name;
        // The pass's value for one field, from the field and the run's value in it.
        std::function<std::optional<std::int64_t>(const google::protobuf::FieldDescriptor*, std::int64_t base)> value;
        // The same for a float or double field; none keeps the run's.
        std::function<std::optional<double>(const google::protobuf::FieldDescriptor*)> real = {};
        // Where not negative, only that element of each list of numbers is set, and nothing else.
        int element = -1;
        // Every list made several elements long first; a pass that keeps the run's values elsewhere
        // keeps its lists too.
        bool lengthen = true;
        // Nested fields set where the message lacks the way to them (the player's stores).
        bool make = false;
    };
    // The view passes, for a clock at `nowSeconds`.
    static std::vector<Pass> Passes(std::int64_t nowSeconds);
    // The pass applied to a message; the fields it set, each with its elements ("rows[1].count").
    static std::vector<std::string> Apply(const Pass& pass, google::protobuf::Message& m);

private:
    void frames(int n);
    void feed(std::int32_t id, const google::protobuf::Message& message);
    void closeNewWindows(const std::vector<int>& before);
    void sweepFields(std::int32_t id);
    // What a pass without values records of the stops: nothing (a pass with values), which windows
    // stand open, or that and the negative texts shown.
    enum class Record { None, Opened, OpenedAndNegatives };
    void viewPass(const Pass& pass, Record record);
    void restore();
    // The server's clock moved to `seconds` for the passes that follow: the clock's message, as the
    // passes restore it, says so too.
    void moveClock(std::int64_t seconds);
    // The stops opened on the tables with their amounts at 2^31-1 and at -1, the messages as sent;
    // then the tables as packaged again.
    void tablePasses();
    // `kind`: "view" for what a stop shows, "check" for a report of the conversion checks,
    // "allocation" for an allocation a fed value failed.
    void finding(const std::string& line, const char* kind = "view");
    // The texts the stop shows that read as a negative figure, or (`shortfalls`) in a shortfall's
    // red, by their objects' paths.
    std::map<std::string, std::string> shownTexts(int stopId, bool shortfalls) const;
    // The HUD made anew on the values now fed; `twice`: made again on the same clock, where any
    // prompt its first making queued and it queues again is a finding.
    void rebuildHud(const std::string& when, bool twice);

    engine::FrameLoop* loop_ = nullptr;
    ClientClock* clock_ = nullptr;
    std::map<std::int32_t, Utils::MsgObject> received_;
    std::map<std::int32_t, std::unique_ptr<google::protobuf::Message>> bases_;
    // Per stop: whether its window stood open after its opening (on the state the passes over the
    // ends start from), and the negative texts it showed in the run as it came.
    std::map<int, bool> openedInRun_;
    std::map<int, std::map<std::string, std::string>> negativesInRun_;
    std::map<int, std::map<std::string, std::string>> shortfallsInRun_;
    std::set<std::string> shortfallAt_;
    std::vector<std::string> findings_;
    std::set<std::string> negativeAt_;
    // Per end far ahead and stop, the passes (one per guessed unit) in which its window closed as it opened.
    std::map<std::string, std::set<std::string>> closedAhead_;
    std::int32_t clockId_ = 0;
    bool clockMoved_ = false;
    std::int64_t runClockMs_ = 0;
    std::size_t fields_ = 0;
    std::size_t feeds_ = 0;
    std::size_t passes_ = 0;
};
