#pragma once
// The extreme-value sweep: after the main job's run, every server message the client binds a
// handler to is fed again with each of its integer, enum, time and float fields (top level and nested, by
// reflection over the message's type) set in turn to the values a wire can carry: 0, -1, 2^31-1,
// 2^31, 2^32+1, 2^53 and the type's ends, and a time field also 2^31 s and 2^32 s past the clock in
// either unit. Each message starts from the last one of its id the server sent in the run (an empty
// one when none came). Frames run on the virtual clock. Then, once per value, every message with all
// its fields at that value (ids and kinds kept, so that the rows are still found; every list it holds
// made several elements long, each element set) and every stop of the screenshot tour opened on it. Built with the conversion checks, a value lost on its way to the
// screen reports with its line; the sweep itself finds a negative figure the run did not show, a
// window that closes as it opens for an end still far ahead, and an allocation a fed count failed.
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/MsgHandler.h"

class ClientClock;
namespace engine {
class FrameLoop;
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
    // The exception's text where it is a failed allocation (too large, or past a container's
    // length), empty for any other.
    static std::string AllocationFailure(const std::exception_ptr& e);
    // True for the few texts whose figure is a signed change by nature, named by their object's path.
    static bool SignedChange(const std::string& objectPath);

private:
    struct Pass;
    void frames(int n);
    void feed(std::int32_t id, const google::protobuf::Message& message);
    void closeNewWindows(const std::vector<int>& before);
    void sweepFields(std::int32_t id);
    // What a pass without values records of the stops: nothing (a pass with values), which windows
    // stand open, or that and the negative texts shown.
    enum class Record { None, Opened, OpenedAndNegatives };
    void viewPass(const Pass& pass, Record record);
    void restore();
    // `kind`: "view" for what a stop shows, "check" for a report of the conversion checks,
    // "allocation" for an allocation a fed value failed.
    void finding(const std::string& line, const char* kind = "view");
    std::map<std::string, std::string> negativeTexts(int stopId) const;

    engine::FrameLoop* loop_ = nullptr;
    ClientClock* clock_ = nullptr;
    std::map<std::int32_t, Utils::MsgObject> received_;
    std::map<std::int32_t, std::unique_ptr<google::protobuf::Message>> bases_;
    // Per stop: whether its window stood open after its opening (on the state the passes over the
    // ends start from), and the negative texts it showed in the run as it came.
    std::map<int, bool> openedInRun_;
    std::map<int, std::map<std::string, std::string>> negativesInRun_;
    std::vector<std::string> findings_;
    std::set<std::string> negativeAt_;
    // Per end far ahead and stop, the passes (one per guessed unit) in which its window closed as it opened.
    std::map<std::string, std::set<std::string>> closedAhead_;
    std::size_t fields_ = 0;
    std::size_t feeds_ = 0;
};
