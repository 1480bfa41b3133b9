#include "ClientSweep.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <new>
#include <regex>
#include <stdexcept>
#include <set>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "ClientClock.h"
#include "config/CFileSytem.h"
#include "config/CPathManager.h"
#include "config/ConfFact.h"
#include "config/ConfSchema.h"
#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "features/ViewTour.h"
#include "foundation/EventHelper.h"
#include "net/WaitManager.h"
#include "protocol/MsgCatalog.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/MessageQueueManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UITwoManager.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Messages whose handling ends the session or leaves the home base (a login answer, a kick, the
// end of the login's fill, a battle that takes the screen): fed again, they would sweep a client
// that is no longer the one logged in, or a battle the sweep does not play.
const std::set<std::string, std::less<>> kSessionMessages = {
    "SCLoginResult", "SCCharacterLoginResult", "SCAccountReconnectResult", "SCAccountLoginQueue", "SCKickPlayer", "SCKick",
    "SCSessionId", "SCReconnectResult", "SCInitFinish", "SCPellioLoginResult", "SCStageLevelBattle", "SCPvpBattle",
    "SCPvpRebattle", "SCLeagueWarBattle", "SCLeagueBossBattle", "SCStageLevelActivityBattle", "SCMonthBattle",
    "SCResurrectBattle", "SCMazeEnter", "SCNeedPushBattleMsg",
};

constexpr int kFieldDepth = 3;
// How long the view passes make every list the run sent, so that rows past the first meet the values.
constexpr int kListElements = 3;
constexpr double kFrameSeconds = 1.0 / 60.0;

// One integer, enum, time or float field: the fields from the message down to it (element 0 of
// each list where one field is swept at a time, every element in the view passes).
using Path = std::vector<const FieldDescriptor*>;

bool IsReal(const FieldDescriptor* f) {
    return f->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT || f->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE;
}

bool IsInteger(const FieldDescriptor* f) {
    switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
        case FieldDescriptor::CPPTYPE_INT64:
        case FieldDescriptor::CPPTYPE_UINT32:
        case FieldDescriptor::CPPTYPE_UINT64:
        case FieldDescriptor::CPPTYPE_ENUM: return true;
        default: return false;
    }
}

std::string Lower(const std::string& s) {
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool Contains(const std::string& s, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return s.find(w) != std::string::npos; });
}

bool EndsWith(const std::string& s, std::initializer_list<const char*> ends) {
    return std::any_of(ends.begin(), ends.end(), [&](std::string_view e) { return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0; });
}

bool IsTime(const FieldDescriptor* f) {
    const std::string n = Lower(f->name());
    return Contains(n, {"time", "stamp", "date", "expire", "deadline"}) || EndsWith(n, {"cd"});
}

// A time that counts down from now rather than naming a moment.
bool IsDuration(const FieldDescriptor* f, std::int64_t base) {
    const std::string n = Lower(f->name());
    if (Contains(n, {"left", "remain", "cd", "duration", "interval", "countdown", "wait"})) return true;
    return base > 0 && base < 1'000'000'000;
}

// The server's clock, as the ping sets it: what the ends of a pass "ahead of the clock" are ahead of.
// Moved along with them, it would put each end behind it by the seconds the pass had run, and a
// window would rightly close; the clock far ahead is swept field by field.
bool IsTheClock(const FieldDescriptor* f) { return f->containing_type()->name() == "SCPing" && f->name() == "date"; }

// The rows a message names: kept at the run's values in the passes over the views, so that the
// message still finds what it changes.
bool NamesARow(const FieldDescriptor* f) {
    const std::string n = Lower(f->name());
    return f->cpp_type() == FieldDescriptor::CPPTYPE_ENUM || EndsWith(n, {"id", "ids", "sn", "sns", "type", "types", "index", "pos"}) ||
           n == "position" || n == "level" || n == "lv";
}

// A field that counts what a list or an allocation is sized by.
bool IsCount(const FieldDescriptor* f) {
    const std::string n = Lower(f->name());
    return !NamesARow(f) && !IsReal(f) && f->cpp_type() != FieldDescriptor::CPPTYPE_ENUM &&
           (Contains(n, {"num", "count", "cnt", "amount", "size"}) || EndsWith(n, {"times"}));
}

// One of the player's stores, as the server sends them all.
bool IsStore(const FieldDescriptor* f) {
    static const std::set<std::string, std::less<>> kStores = {"diamond", "food", "iron", "recruit", "pveEnergy", "raidEnergy", "bossEnergy"};
    return f->containing_type()->name() == "DHuman" && kStores.count(f->name());
}

// As the wire's parser leaves a value in a field of this type.
std::int64_t AsStored(int cppType, std::int64_t v) {
    switch (cppType) {
        case FieldDescriptor::CPPTYPE_INT32: return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        case FieldDescriptor::CPPTYPE_UINT32: return static_cast<std::uint32_t>(v);
        default: return v;
    }
}

void Collect(const Descriptor* type, const Message* at, Path& prefix, std::vector<Path>& out, std::vector<const Descriptor*>& through) {
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* f = type->field(i);
        if (IsInteger(f) || IsReal(f)) {
            prefix.push_back(f);
            out.push_back(prefix);
            prefix.pop_back();
            continue;
        }
        if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE || static_cast<int>(through.size()) >= kFieldDepth) continue;
        const Descriptor* sub = f->message_type();
        if (std::find(through.begin(), through.end(), sub) != through.end()) continue;
        const Message* inner = nullptr;
        if (at) {
            const Reflection* r = at->GetReflection();
            if (f->is_repeated() ? r->FieldSize(*at, f) > 0 : r->HasField(*at, f))
                inner = f->is_repeated() ? &r->GetRepeatedMessage(*at, f, 0) : &r->GetMessage(*at, f);
        }
        prefix.push_back(f);
        through.push_back(sub);
        Collect(sub, inner, prefix, out, through);
        through.pop_back();
        prefix.pop_back();
    }
}

std::vector<Path> Fields(const Message& m) {
    std::vector<Path> out;
    Path prefix;
    std::vector<const Descriptor*> through{m.GetDescriptor()};
    Collect(m.GetDescriptor(), &m, prefix, out, through);
    return out;
}

// The messages that hold the path's last field: element `element` of each list on the way (every
// element where it is negative), each with the way's name ("rows[1].cell."); none where the message
// lacks the way there and `make` is false.
using Holding = std::vector<std::pair<Message*, std::string>>;
void Holders(Message& m, const Path& path, bool make, int element, Holding& out, std::size_t depth = 0, const std::string& way = "") {
    if (depth + 1 >= path.size()) {
        out.emplace_back(&m, way);
        return;
    }
    const FieldDescriptor* f = path[depth];
    const Reflection* r = m.GetReflection();
    if (!f->is_repeated()) {
        if (!make && !r->HasField(m, f)) return;
        Holders(*r->MutableMessage(&m, f), path, make, element, out, depth + 1, way + f->name() + ".");
        return;
    }
    if (r->FieldSize(m, f) == 0) {
        if (!make) return;
        r->AddMessage(&m, f);
    }
    const int size = r->FieldSize(m, f);
    for (int i = element < 0 ? 0 : element; i < (element < 0 ? size : std::min(element + 1, size)); ++i)
        Holders(*r->MutableRepeatedMessage(&m, f, i), path, make, element, out, depth + 1, way + f->name() + "[" + std::to_string(i) + "].");
}

Message* Holder(Message& m, const Path& path, bool make) {
    Holding at;
    Holders(m, path, make, 0, at);
    return at.empty() ? nullptr : at.front().first;
}

std::int64_t Read(const Message& m, const Path& path) {
    Message* at = Holder(const_cast<Message&>(m), path, false);
    if (!at) return 0;
    const FieldDescriptor* f = path.back();
    const Reflection* r = at->GetReflection();
    if (f->is_repeated() && r->FieldSize(*at, f) == 0) return 0;
    switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: return f->is_repeated() ? r->GetRepeatedInt32(*at, f, 0) : r->GetInt32(*at, f);
        case FieldDescriptor::CPPTYPE_INT64: return f->is_repeated() ? r->GetRepeatedInt64(*at, f, 0) : r->GetInt64(*at, f);
        case FieldDescriptor::CPPTYPE_UINT32: return f->is_repeated() ? r->GetRepeatedUInt32(*at, f, 0) : r->GetUInt32(*at, f);
        case FieldDescriptor::CPPTYPE_UINT64:
            return static_cast<std::int64_t>(f->is_repeated() ? r->GetRepeatedUInt64(*at, f, 0) : r->GetUInt64(*at, f));
        case FieldDescriptor::CPPTYPE_ENUM: return f->is_repeated() ? r->GetRepeatedEnumValue(*at, f, 0) : r->GetEnumValue(*at, f);
        default: return 0;
    }
}

// The field's element `i` in one holder set to a value (added where the list is empty); false for
// a number its closed enum does not declare.
bool SetIn(Message* at, const FieldDescriptor* f, int i, std::int64_t v) {
    const Reflection* r = at->GetReflection();
    const bool add = f->is_repeated() && r->FieldSize(*at, f) == 0;
    const auto i32 = static_cast<std::int32_t>(AsStored(FieldDescriptor::CPPTYPE_INT32, v));
    const auto u32 = static_cast<std::uint32_t>(AsStored(FieldDescriptor::CPPTYPE_UINT32, v));
    const auto u64 = static_cast<std::uint64_t>(v);
    switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            add ? r->AddInt32(at, f, i32) : f->is_repeated() ? r->SetRepeatedInt32(at, f, i, i32) : r->SetInt32(at, f, i32);
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            add ? r->AddInt64(at, f, v) : f->is_repeated() ? r->SetRepeatedInt64(at, f, i, v) : r->SetInt64(at, f, v);
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            add ? r->AddUInt32(at, f, u32) : f->is_repeated() ? r->SetRepeatedUInt32(at, f, i, u32) : r->SetUInt32(at, f, u32);
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            add ? r->AddUInt64(at, f, u64) : f->is_repeated() ? r->SetRepeatedUInt64(at, f, i, u64) : r->SetUInt64(at, f, u64);
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            // Only the declared numbers: a closed enum keeps any other out of the field.
            if (!f->enum_type()->FindValueByNumber(i32)) return false;
            add ? r->AddEnumValue(at, f, i32) : f->is_repeated() ? r->SetRepeatedEnumValue(at, f, i, i32) : r->SetEnumValue(at, f, i32);
            break;
        default: return false;
    }
    return true;
}

void SetRealIn(Message* at, const FieldDescriptor* f, int i, double v) {
    const Reflection* r = at->GetReflection();
    const bool add = f->is_repeated() && r->FieldSize(*at, f) == 0;
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT) {
        // As the wire carries a float: a double past its range arrives infinite.
        const float x = std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max() ? (v > 0 ? INFINITY : -INFINITY)
                                                                                              : static_cast<float>(v);
        add ? r->AddFloat(at, f, x) : f->is_repeated() ? r->SetRepeatedFloat(at, f, i, x) : r->SetFloat(at, f, x);
    } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE) {
        add ? r->AddDouble(at, f, v) : f->is_repeated() ? r->SetRepeatedDouble(at, f, i, v) : r->SetDouble(at, f, v);
    }
}

// The path's field set through `set(holder, element)`: in element 0 of every list, or where
// `every` in each element of each list on the way and of the field's own. The names of the fields
// set, with their elements, go to `named` where given.
bool WriteWith(Message& m, const Path& path, bool make, bool every, const std::function<bool(Message*, int)>& set,
               std::vector<std::string>* named = nullptr) {
    Holding holders;
    Holders(m, path, make, every ? -1 : 0, holders);
    const FieldDescriptor* f = path.back();
    bool wrote = false;
    for (const auto& [at, way] : holders) {
        // An empty list of the field's own gets the value as its one element.
        const int size = f->is_repeated() && every ? at->GetReflection()->FieldSize(*at, f) : 1;
        for (int i = 0; i < std::max(1, size); ++i) {
            if (!set(at, i)) continue;
            wrote = true;
            if (named) named->push_back(way + f->name() + (f->is_repeated() ? "[" + std::to_string(i) + "]" : ""));
        }
    }
    return wrote;
}

// False where the message lacks the way to the field and `make` is false.
bool Write(Message& m, const Path& path, std::int64_t v, bool make) {
    return WriteWith(m, path, make, false, [&](Message* at, int i) { return SetIn(at, path.back(), i, v); });
}

// A float or double field set to a value; false where the message lacks the way and `make` is false.
bool WriteReal(Message& m, const Path& path, double v, bool make) {
    const FieldDescriptor* f = path.back();
    if (!IsReal(f)) return false;
    return WriteWith(m, path, make, false, [&](Message* at, int i) {
        SetRealIn(at, f, i, v);
        return true;
    });
}

// Every list the message holds, down to the sweep's depth, made `n` elements long by copies of its
// last: so that what a window does with a row past the first meets the values too.
void Lengthen(Message& m, int n, int depth = 0) {
    const Reflection* r = m.GetReflection();
    const Descriptor* type = m.GetDescriptor();
    for (int k = 0; k < type->field_count(); ++k) {
        const FieldDescriptor* f = type->field(k);
        if (!f->is_repeated() || f->is_map()) continue;
        const int size = r->FieldSize(m, f);
        if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (depth >= kFieldDepth) continue;
            for (int i = size; size > 0 && i < n; ++i) r->AddMessage(&m, f)->CopyFrom(r->GetRepeatedMessage(m, f, size - 1));
            for (int i = 0; i < r->FieldSize(m, f); ++i) Lengthen(*r->MutableRepeatedMessage(&m, f, i), n, depth + 1);
            continue;
        }
        for (int i = size; size > 0 && i < n; ++i) {
            switch (f->cpp_type()) {
                case FieldDescriptor::CPPTYPE_INT32: r->AddInt32(&m, f, r->GetRepeatedInt32(m, f, size - 1)); break;
                case FieldDescriptor::CPPTYPE_INT64: r->AddInt64(&m, f, r->GetRepeatedInt64(m, f, size - 1)); break;
                case FieldDescriptor::CPPTYPE_UINT32: r->AddUInt32(&m, f, r->GetRepeatedUInt32(m, f, size - 1)); break;
                case FieldDescriptor::CPPTYPE_UINT64: r->AddUInt64(&m, f, r->GetRepeatedUInt64(m, f, size - 1)); break;
                case FieldDescriptor::CPPTYPE_ENUM: r->AddEnumValue(&m, f, r->GetRepeatedEnumValue(m, f, size - 1)); break;
                case FieldDescriptor::CPPTYPE_FLOAT: r->AddFloat(&m, f, r->GetRepeatedFloat(m, f, size - 1)); break;
                case FieldDescriptor::CPPTYPE_DOUBLE: r->AddDouble(&m, f, r->GetRepeatedDouble(m, f, size - 1)); break;
                default: i = n; break;
            }
        }
    }
}

std::string Name(const Path& path) {
    std::string s;
    for (const FieldDescriptor* f : path) s += (s.empty() ? "" : ".") + f->name() + (f->is_repeated() ? "[0]" : "");
    return s;
}

// A pass that raises the player's stores past the int's ranges: nothing it shows can be less
// affordable than in the run.
bool RaisesTheStores(const std::string& passName) { return passName.find("every store ") != std::string::npos; }

// Whether the player's stores still stand past the int's range: a stop that asks the server
// something gets the player's real stores back, and the costs it shows are then judged on those.
bool StoresStayRaised() {
    const PlayerModel& p = PlayerModel::Instance();
    return std::min({p.Gem, p.Food, p.Mineral, p.PeopleNum}) >= std::numeric_limits<std::int32_t>::max();
}

// A text as a finding's one line shows it: its line breaks written out.
std::string OneLine(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

std::string ObjectPath(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// A figure in view in the shortfall's red: a cost, not a warning's words or a hidden template's text.
bool ShowsShortfall(const engine::SceneObject& o, const engine::Text& t) {
    return o.activeInHierarchy() && ClientSweep::IsShortfallInk(t.color()) &&
           std::any_of(t.text().begin(), t.text().end(), [](unsigned char c) { return std::isdigit(c); }) &&
           ObjectPath(o).starts_with("UIRoot/");
}

// What the sweep is doing, for a report of the conversion checks to name.
std::string& Doing() {
    static std::string doing;
    return doing;
}
std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
}

constexpr std::int64_t k2to31 = std::int64_t{1} << 31;
constexpr std::int64_t k2to32 = std::int64_t{1} << 32;
// Where the clock is moved past an end of the int's range, it stands a day past it.
constexpr std::int64_t kDay = 86'400;

}  // namespace

// The checks' runtime calls this on every report, in a build that has them; the weak reference
// leaves the report's details out of any other build.
extern "C" void __ubsan_get_current_report_data(const char** kind, const char** message, const char** file, unsigned* line,
                                                unsigned* column, char** address) __attribute__((weak));
extern "C" void __ubsan_on_report() {
    if (!__ubsan_get_current_report_data || Doing().empty()) return;
    const char *kind = "", *message = "", *file = "";
    unsigned line = 0, column = 0;
    char* address = nullptr;
    __ubsan_get_current_report_data(&kind, &message, &file, &line, &column, &address);
    Reports().push_back(Doing() + ": " + file + ":" + std::to_string(line) + ": " + kind);
}

std::vector<std::int64_t> ClientSweep::ValuesFor(int cppType, bool time, std::int64_t base, std::int64_t nowSeconds) {
    std::vector<std::int64_t> raw = {0, -1, k2to31 - 1, k2to31, k2to32 + 1, std::int64_t{1} << 53};
    switch (cppType) {
        case FieldDescriptor::CPPTYPE_INT32:
            raw.insert(raw.end(), {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()});
            break;
        case FieldDescriptor::CPPTYPE_UINT32: raw.push_back(std::numeric_limits<std::uint32_t>::max()); break;
        default: raw.insert(raw.end(), {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}); break;
    }
    if (time) {
        // Ahead of the clock in the field's unit; a field that came empty is tried in both.
        const bool ms = base > 100'000'000'000, seconds = base > 0 && !ms;
        for (const std::int64_t ahead : {k2to31, k2to32}) {
            if (!ms) raw.push_back((base > 0 && base < 1'000'000'000 ? 0 : nowSeconds) + ahead);
            if (!seconds) raw.push_back((base > 0 && base < 100'000'000'000 ? 0 : nowSeconds * 1000) + ahead * 1000);
        }
    }
    std::vector<std::int64_t> out;
    for (std::int64_t v : raw)
        if (const std::int64_t stored = AsStored(cppType, v); std::find(out.begin(), out.end(), stored) == out.end()) out.push_back(stored);
    return out;
}

std::vector<double> ClientSweep::RealValues() {
    return {std::numeric_limits<double>::quiet_NaN(), INFINITY, -INFINITY, 3e9, -3e9, 1e300, -0.5};
}

bool ClientSweep::ShowsNegative(const std::string& text) {
    static const std::regex negative(R"((^|[^0-9A-Za-z_])-[0-9])");
    return std::regex_search(text, negative);
}

bool ClientSweep::IsShortfallInk(const engine::Color& c) {
    return c.r >= 0.6f && c.r - std::max(c.g, c.b) >= 0.35f && std::fabs(c.g - c.b) <= 0.2f;
}

bool ClientSweep::SignedChange(const std::string& objectPath) {
    // A raid report's medal figure is the sum of each raid's medals won or lost: its minus is the sign
    // of a change, not a wrapped amount. Only that text, on that window.
    return EndsWith(objectPath, {"/Window_EnemyRaid(Clone)/medal_num"});
}

std::string ClientSweep::AllocationFailure(const std::exception_ptr& e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
        return EventHelper::ExceptionText(e);
    } catch (const std::length_error&) {
        return EventHelper::ExceptionText(e);
    } catch (...) {
    }
    return {};
}

void ClientSweep::Listen() {
    Utils::MsgHandler::OnReceived = [this](std::int32_t id, const Utils::MsgObject& msg) {
        if (msg) received_[id] = msg;
    };
}

ClientSweep::~ClientSweep() { Utils::MsgHandler::OnReceived = nullptr; }

void ClientSweep::frames(int n) {
    for (int i = 0; i < n; ++i) {
        clock_->Advance(kFrameSeconds);
        loop_->RunFrame();
    }
}

void ClientSweep::feed(std::int32_t id, const Message& message) {
    Utils::MsgObject msg(message.New());
    msg->CopyFrom(message);
    ++feeds_;
    EventHelper::Instance.Do([&] { Utils::MsgHandler::RealCall(id, msg); });
}

void ClientSweep::closeNewWindows(const std::vector<int>& before) {
    if (!UITwoManager::Navigator) return;
    for (int id : ViewTour::OpenWindows())
        if (std::find(before.begin(), before.end(), id) == before.end() && UITwoManager::IsOpen(id)) UITwoManager::HideWindow(id);
}

void ClientSweep::finding(const std::string& line, const char* kind) {
    if (std::find(findings_.begin(), findings_.end(), line) != findings_.end()) return;
    std::printf("  finding, sweep %s: %s\n", kind, line.c_str());
    std::fflush(stdout);
    findings_.push_back(line);
}

void ClientSweep::sweepFields(std::int32_t id) {
    const Message& base = *bases_.at(id);
    const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp64();
    const std::vector<int> before = ViewTour::OpenWindows();
    for (const Path& path : Fields(base)) {
        ++fields_;
        const FieldDescriptor* leaf = path.back();
        if (IsReal(leaf)) {
            for (double v : RealValues()) {
                std::unique_ptr<Message> m(base.New());
                m->CopyFrom(base);
                if (!WriteReal(*m, path, v, true)) continue;
                char text[32];
                std::snprintf(text, sizeof text, "%g", v);
                Doing() = protocol::MsgCatalog::Name(id) + "." + Name(path) + " = " + text;
                feed(id, *m);
                frames(1);
                closeNewWindows(before);
            }
            continue;
        }
        const std::int64_t was = Read(base, path);
        std::vector<std::int64_t> values;
        if (leaf->cpp_type() == FieldDescriptor::CPPTYPE_ENUM) {
            for (int i = 0; i < leaf->enum_type()->value_count(); ++i) values.push_back(leaf->enum_type()->value(i)->number());
        } else {
            values = ValuesFor(leaf->cpp_type(), IsTime(leaf), was, now);
        }
        for (std::int64_t v : values) {
            std::unique_ptr<Message> m(base.New());
            m->CopyFrom(base);
            if (!Write(*m, path, v, true)) continue;
            Doing() = protocol::MsgCatalog::Name(id) + "." + Name(path) + " = " + std::to_string(v);
            feed(id, *m);
            frames(1);
            closeNewWindows(before);
        }
    }
    feed(id, base);
    frames(1);
    closeNewWindows(before);
}

// The stop's own window, or for a screen everything but the windows: a window left open by an
// earlier stop is not this one's.
std::map<std::string, std::string> ClientSweep::shownTexts(int stopId, bool shortfalls) const {
    std::map<std::string, std::string> out;
    const auto scan = [&out, shortfalls](engine::SceneObject& o) {
        for (engine::Text* t : o.GetComponents<engine::Text>()) {
            if (!t->enabled()) continue;
            if (shortfalls ? ShowsShortfall(o, *t) : ShowsNegative(t->text()) && !SignedChange(ObjectPath(o)))
                out.emplace(ObjectPath(o), t->text());
        }
    };
    UIWindow* window = UITwoManager::Navigator && UITwoManager::HasWindow(stopId) ? UITwoManager::GetWindow(stopId) : nullptr;
    if (window && window->ViewRoot()) {
        window->ViewRoot()->ForEachInTree(scan);
        return out;
    }
    for (engine::SceneObject* root : engine::SceneObject::GetRootObjects())
        root->ForEachInTree([&](engine::SceneObject& o) {
            if (ObjectPath(o).find("WindowLayer/") == std::string::npos) scan(o);
        });
    return out;
}

void ClientSweep::moveClock(std::int64_t seconds) {
    for (auto& [id, base] : bases_) {
        const FieldDescriptor* date = base->GetDescriptor()->FindFieldByName("date");
        if (!date || !IsTheClock(date)) continue;
        if (!clockMoved_) runClockMs_ = base->GetReflection()->GetInt64(*base, date);
        base->GetReflection()->SetInt64(base.get(), date, seconds * 1000);
        clockId_ = id;
        clockMoved_ = true;
        Doing() = "the clock at " + std::to_string(seconds) + " s";
        feed(id, *base);
        frames(2);
    }
    std::printf("sweep: the server's clock moved to %lld s\n", static_cast<long long>(PlayerInfoModel::Instance().CurrentTimestamp64()));
    std::fflush(stdout);
}

void ClientSweep::restore() {
    Doing() = "the run's messages again";
    for (const auto& [id, base] : bases_) feed(id, *base);
    frames(2);
}

void ClientSweep::rebuildHud(const std::string& when, bool twice) {
    MessageQueueManager& queue = MessageQueueManager::Instance();
    const bool open = UIFaceManager::IsOpen();
    // The prompts queued so far count as shown: what a building queues is then its own.
    const auto empty = [&queue] {
        const std::vector<MessageQueueType> queued = queue.MessageList();
        for (MessageQueueType t : queued) queue.RemoveMessage(t);
        return queued;
    };
    const auto build = [this](const std::string& doing) {
        Doing() = doing;
        EventHelper::Instance.Do([] {
            UIFaceManager::Hide();
            UIFaceManager::ResetRun();
            UIFaceManager::Show();
        });
        // Its making asks the server what it shows: the answer is what it reads the values through.
        frames(2);
        for (int i = 0; i < 600 && WaitManager::Instance().IsWaiting(); ++i) frames(1);
        frames(2);
    };
    empty();
    build(when + ", the HUD built anew");
    if (twice) {
        const std::vector<MessageQueueType> queued = empty();
        build(when + ", the HUD built again");
        for (MessageQueueType t : queued)
            if (queue.IsContainKey(t))
                finding(when + ": the HUD built again on the same clock queues again the prompt " + MessageQueueTypeName(t), "hud");
    }
    if (!open) EventHelper::Instance.Do([] { UIFaceManager::Hide(); });
}

void ClientSweep::viewPass(const Pass& pass, Record record) {
    const bool baseline = record != Record::None;
    const std::vector<int> before = ViewTour::OpenWindows();
    if (!baseline) {
        const auto feedAll = [&] {
            for (const auto& [id, base] : bases_) {
                std::unique_ptr<Message> m(base->New());
                m->CopyFrom(*base);
                Apply(pass, *m);
                Doing() = pass.name + ", " + protocol::MsgCatalog::Name(id);
                feed(id, *m);
            }
            // A clock moved for the round stays where it was moved, whatever the pass set it to.
            if (clockMoved_) feed(clockId_, *bases_.at(clockId_));
            frames(2);
            closeNewWindows(before);
        };
        feedAll();
        // The HUD made on the raised stores asks the server for what it shows, whose answers hold
        // the player's real stores: the pass is fed again over them.
        if (RaisesTheStores(pass.name)) {
            rebuildHud(pass.name, false);
            feedAll();
        }
    }
    const bool ahead = pass.name.find("ahead") != std::string::npos;
    for (const ViewTour::Stop& stop : ViewTour::Stops()) {
        const std::vector<int> open = ViewTour::OpenWindows();
        const std::string where = std::to_string(stop.id) + "_" + stop.className;
        Doing() = pass.name + ", " + where;
        if (stop.open) EventHelper::Instance.Do([&] { stop.open(); });
        frames(stop.frames);
        const bool opened = UITwoManager::Navigator && UITwoManager::HasWindow(stop.id) && UITwoManager::IsOpen(stop.id);
        const std::map<std::string, std::string> negatives = shownTexts(stop.id, false);
        if (baseline) {
            openedInRun_[stop.id] = opened;
            if (record == Record::OpenedAndNegatives) {
                negativesInRun_[stop.id] = negatives;
                shortfallsInRun_[stop.id] = shownTexts(stop.id, true);
            }
        } else {
            // A time field that came empty has its unit guessed, each way in a pass of its own: a
            // window closes as it opens when it does so whichever unit its fields read.
            const std::string ends = pass.name.substr(0, pass.name.find(" ("));
            if (ahead && openedInRun_[stop.id] && !opened && closedAhead_[ends + ", " + where].insert(pass.name).second &&
                closedAhead_[ends + ", " + where].size() == 2)
                finding(ends + ": " + where + " closes as it opens");
            const auto& shown = negativesInRun_[stop.id];
            for (const auto& [path, text] : negatives)
                if (!shown.count(path) && negativeAt_.insert(path).second)
                    finding(pass.name + ": " + where + " shows \"" + OneLine(text) + "\" at " + path);
            // A compare of a store past the int's range read through fewer bits shows no figure
            // amiss, only its outcome: a cost the run could meet turns to the shortfall's red.
            if (RaisesTheStores(pass.name) && StoresStayRaised())
                for (const auto& [path, text] : shownTexts(stop.id, true))
                    if (!shortfallsInRun_[stop.id].count(path) && shortfallAt_.insert(path).second)
                        finding(pass.name + ": " + where + " shows \"" + OneLine(text) + "\" as a shortfall at " + path);
        }
        ViewTour::Close(stop, open);
        ViewTour::Settle([this] { frames(1); }, open);
        frames(2);
    }
    if (!baseline) restore();
}

std::vector<ClientSweep::Pass> ClientSweep::Passes(std::int64_t now) {
    std::vector<Pass> passes;
    for (const auto& [name, v] : std::initializer_list<std::pair<const char*, std::int64_t>>{
             {"0", 0}, {"-1", -1}, {"2^31-1", k2to31 - 1}, {"2^31", k2to31}, {"2^32+1", k2to32 + 1}, {"2^53", std::int64_t{1} << 53},
             {"the type's maximum", std::numeric_limits<std::int64_t>::max()}}) {
        passes.push_back({std::string("every value ") + name, [v = v](const FieldDescriptor* f, std::int64_t) -> std::optional<std::int64_t> {
                              if (NamesARow(f)) return std::nullopt;
                              const bool narrow = f->cpp_type() == FieldDescriptor::CPPTYPE_INT32;
                              if (v == std::numeric_limits<std::int64_t>::max() && narrow) return std::numeric_limits<std::int32_t>::max();
                              return AsStored(f->cpp_type(), v);
                          }});
    }
    // Every field at its type's minimum (an unsigned one at 0).
    passes.push_back({"every value the type's minimum", [](const FieldDescriptor* f, std::int64_t) -> std::optional<std::int64_t> {
                          if (NamesARow(f)) return std::nullopt;
                          switch (f->cpp_type()) {
                              case FieldDescriptor::CPPTYPE_INT32: return std::numeric_limits<std::int32_t>::min();
                              case FieldDescriptor::CPPTYPE_INT64: return std::numeric_limits<std::int64_t>::min();
                              default: return 0;
                          }
                      }});
    // Fields that differ: one field at 3e9 and the next at 1e9 in turn, floats too (held within an
    // int32 field), so that a sum, difference or product of two of them meets the overflow check.
    for (const bool largeFirst : {true, false}) {
        auto turn = std::make_shared<std::size_t>(0);
        const auto large = [turn, largeFirst] { return ((*turn)++ % 2 == 0) == largeFirst; };
        passes.push_back({largeFirst ? "every value 3e9 : 1e9 in turn" : "every value 1e9 : 3e9 in turn",
                          [large](const FieldDescriptor* f, std::int64_t) -> std::optional<std::int64_t> {
                              if (NamesARow(f)) return std::nullopt;
                              const std::int64_t v = large() ? 3'000'000'000 : 1'000'000'000;
                              if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT32) return std::min<std::int64_t>(v, std::numeric_limits<std::int32_t>::max());
                              return v;
                          },
                          [large](const FieldDescriptor*) -> std::optional<double> { return large() ? 3e9 : 1e9; }});
    }
    for (const std::int64_t ahead : {k2to31, k2to32})
        for (const bool ms : {false, true}) {
            const std::string name =
                "every time " + std::string(ahead == k2to31 ? "2^31" : "2^32") + " s ahead" + (ms ? " (ms where unknown)" : " (s where unknown)");
            passes.push_back({name, [=](const FieldDescriptor* f, std::int64_t base) -> std::optional<std::int64_t> {
                                  if (!IsTime(f) || IsTheClock(f) || f->cpp_type() == FieldDescriptor::CPPTYPE_ENUM) return std::nullopt;
                                  const bool inMs = base > 100'000'000'000 || (base <= 0 && ms);
                                  const std::int64_t from = IsDuration(f, base) ? 0 : (inMs ? now * 1000 : now);
                                  return AsStored(f->cpp_type(), from + (inMs ? ahead * 1000 : ahead));
                              }});
        }
    // Counts that size a list: each element of every list of numbers in turn at 2^31-1, and every
    // field named as a count, the rest as the run sent them, so that the rows they count stay valid.
    const auto wide = [](const FieldDescriptor* f) -> std::int64_t { return AsStored(f->cpp_type(), k2to31 - 1); };
    for (int element = 0; element < kListElements + 1; ++element)
        passes.push_back({"every list's element " + std::to_string(element) + " 2^31-1, the rest as sent",
                          [wide](const FieldDescriptor* f, std::int64_t) -> std::optional<std::int64_t> {
                              if (NamesARow(f) || f->cpp_type() == FieldDescriptor::CPPTYPE_ENUM) return std::nullopt;
                              return wide(f);
                          },
                          {}, element, false});
    passes.push_back({"every count 2^31-1, the rest as sent", [wide](const FieldDescriptor* f, std::int64_t) -> std::optional<std::int64_t> {
                          if (!IsCount(f)) return std::nullopt;
                          return wide(f);
                      },
                      {}, -1, false});
    // The player's stores, each past the int32 range and past the uint32 one (an int32 store at its top).
    for (const auto& [name, v] : std::initializer_list<std::pair<const char*, std::int64_t>>{{"3,000,000,000", 3'000'000'000}, {"2^32+100", k2to32 + 100}})
        passes.push_back({std::string("every store ") + name + ", the rest as sent",
                          [v = v](const FieldDescriptor* f, std::int64_t) -> std::optional<std::int64_t> {
                              if (!IsStore(f)) return std::nullopt;
                              if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT32) return std::numeric_limits<std::int32_t>::max();
                              return AsStored(f->cpp_type(), v);
                          },
                          {}, -1, false, true});
    return passes;
}

std::vector<std::string> ClientSweep::Apply(const Pass& pass, Message& m) {
    std::unique_ptr<Message> base(m.New());
    base->CopyFrom(m);
    if (pass.lengthen) Lengthen(m, kListElements);
    std::vector<std::string> named;
    // Each element asks the pass for its value: where the pass varies them, the rows differ.
    for (const Path& path : Fields(*base)) {
        const FieldDescriptor* f = path.back();
        if (pass.element >= 0 && (!f->is_repeated() || IsReal(f))) continue;
        const std::int64_t was = Read(*base, path);
        WriteWith(m, path, pass.make || path.size() == 1, true, [&](Message* at, int i) {
            if (pass.element >= 0 && i != pass.element) return false;
            if (pass.element >= 0 && at->GetReflection()->FieldSize(*at, f) <= i) return false;
            if (IsReal(f)) {
                const auto v = pass.real ? pass.real(f) : std::nullopt;
                if (v) SetRealIn(at, f, i, *v);
                return v.has_value();
            }
            const auto v = pass.value(f, was);
            return v && SetIn(at, f, i, *v);
        }, &named);
    }
    return named;
}

namespace {

// Reads a table file's cells in order, rewriting the chosen ones in its copy; any cell past the
// end leaves the walk unfinished.
class TableWalk {
public:
    explicit TableWalk(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool Has(std::size_t n) const { return at_ + n <= bytes_.size(); }
    template <class T>
    std::optional<T> Take() {
        if (!Has(sizeof(T))) return std::nullopt;
        T v;
        std::memcpy(&v, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return v;
    }
    template <class T>
    void Put(T v) {
        std::memcpy(bytes_.data() + at_ - sizeof(T), &v, sizeof(T));
    }
    // An int16 count, then that many elements of `size` bytes.
    bool SkipCounted(std::size_t size) {
        const auto n = Take<std::int16_t>();
        if (!n || *n < 0 || !Has(static_cast<std::size_t>(*n) * size)) return false;
        at_ += static_cast<std::size_t>(*n) * size;
        return true;
    }

private:
    std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

// A column the windows read as an amount: a cost, a cap, a bag's size, a count.
bool IsAmountColumn(const ColumnSchema& c) {
    if (c.type != ColumnType::Int && c.type != ColumnType::Long) return false;
    const std::string n = Lower(std::string(c.name));
    if (EndsWith(n, {"id", "sn", "type", "index", "icon", "time"})) return false;
    return Contains(n, {"cost", "cap", "max", "limit", "num", "count", "size", "price", "need", "amount"});
}

}  // namespace

std::vector<std::uint8_t> ClientSweep::WithAmounts(std::span<const std::uint8_t> file, const TableSchema& table, std::int64_t value,
                                                   std::vector<std::string>* named) {
    std::vector<std::uint8_t> bytes(file.begin(), file.end());
    TableWalk w(bytes);
    // The header: a version, the table's flag, its column count and its row count.
    if (!w.Take<std::int32_t>() || !w.SkipCounted(1)) return {};
    const auto columns = w.Take<std::int16_t>();
    const auto rows = w.Take<std::int32_t>();
    if (!columns || !rows || *columns != static_cast<std::int16_t>(table.columns.size())) return {};
    bool changed = false;
    for (std::int32_t row = 0; row < *rows; ++row)
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            const ColumnSchema& c = table.columns[i];
            const bool set = i > 0 && IsAmountColumn(c);
            switch (c.type) {
                case ColumnType::Int:
                    if (!w.Take<std::int32_t>()) return {};
                    if (set) w.Put(static_cast<std::int32_t>(AsStored(FieldDescriptor::CPPTYPE_INT32, value)));
                    break;
                case ColumnType::Long:
                    if (!w.Take<std::int64_t>()) return {};
                    if (set) w.Put(value);
                    break;
                case ColumnType::Float:
                    if (!w.Take<float>()) return {};
                    break;
                case ColumnType::Bool:
                    if (!w.Take<std::uint8_t>()) return {};
                    break;
                case ColumnType::String:
                    if (!w.SkipCounted(1)) return {};
                    break;
                case ColumnType::IntArray:
                case ColumnType::FloatArray:
                    if (!w.SkipCounted(4)) return {};
                    break;
                case ColumnType::StringArray: {
                    const auto n = w.Take<std::int16_t>();
                    if (!n || *n < 0) return {};
                    for (int k = 0; k < *n; ++k)
                        if (!w.SkipCounted(1)) return {};
                    break;
                }
            }
            if (set && row == 0 && named) named->push_back(std::string(table.className) + "." + std::string(c.name));
            changed = changed || set;
        }
    return changed ? bytes : std::vector<std::uint8_t>{};
}

void ClientSweep::tablePasses() {
    const CPathManager& paths = CPathManager::Instance();
    for (const auto& [name, v] : std::initializer_list<std::pair<const char*, std::int64_t>>{{"2^31-1", k2to31 - 1}, {"-1", -1}}) {
        const std::int64_t value = v;
        Doing() = std::string("the tables' amounts at ") + name;
        for (const Game::ConfFact::Entry& entry : Game::ConfFact::Tables()) {
            const auto schema = std::find_if(ConfSchema::Tables().begin(), ConfSchema::Tables().end(),
                                             [&](const TableSchema& t) { return t.fileName == entry.fileName; });
            if (schema == ConfSchema::Tables().end()) continue;
            std::vector<std::uint8_t> changed;
            CFileSytem::ReadTableFile(paths.configSaveDir + "/" + std::string(entry.fileName), paths.innerRootDir,
                                      [&](const std::span<const std::uint8_t>* decoded) {
                                          if (decoded) changed = WithAmounts(*decoded, *schema, value);
                                      });
            if (changed.empty()) continue;
            entry.Clear();
            entry.OnLoadFile(std::string(entry.fileName), &changed);
        }
        // The messages as the run sent them: what the stops show beyond the run is the tables'.
        viewPass({std::string("every amount column of the tables ") + name,
                  [](const FieldDescriptor*, std::int64_t) { return std::optional<std::int64_t>(); }, {}, -1, false},
                 Record::None);
        ++passes_;
    }
    Doing() = "the tables again";
    Game::ConfFact::ReloadConfig();
    restore();
}

void ClientSweep::Run(engine::FrameLoop& loop, ClientClock& clock) {
    loop_ = &loop;
    clock_ = &clock;
    clock.UseVirtual();
    std::vector<std::int32_t> ids;
    for (std::int32_t id : Utils::MsgHandler::BoundIds()) {
        if (kSessionMessages.count(protocol::MsgCatalog::Name(id))) continue;
        const auto it = received_.find(id);
        std::unique_ptr<Message> base = it != received_.end() ? std::unique_ptr<Message>(it->second->New())
                                                              : protocol::MsgCatalog::NewServerMessage(id);
        if (!base) continue;
        if (it != received_.end()) base->CopyFrom(*it->second);
        bases_[id] = std::move(base);
        ids.push_back(id);
    }
    Utils::MsgHandler::OnReceived = nullptr;
    // A count the client sizes a list by, at the wire's ends, must be refused or capped: an allocation
    // it fails (the sweep's run has its address space bounded) is a finding named by what was fed.
    const EventHelper::ExceptionSink sink = EventHelper::OnException;
    EventHelper::OnException = [this, sink](std::exception_ptr e) {
        if (const std::string what = AllocationFailure(e); !what.empty() && !Doing().empty()) finding(Doing() + ": " + what, "allocation");
        if (sink) sink(e);
    };
    std::printf("sweep: %zu bound messages (%zu as the run received them)\n", ids.size(), received_.size());
    std::fflush(stdout);
    // The stops as the run leaves them: what a pass shows beyond it is the pass's.
    viewPass({"the run", {}}, Record::OpenedAndNegatives);
    for (std::int32_t id : ids) sweepFields(id);
    for (const std::int64_t clockAt : {std::int64_t{0}, k2to31 + kDay, k2to32 + kDay}) {
        if (clockAt) moveClock(clockAt);
        const std::vector<Pass> passes = Passes(PlayerInfoModel::Instance().CurrentTimestamp64());
        const std::string round = clockAt ? std::string("the clock past ") + (clockAt < k2to32 ? "2^31" : "2^32") + " s, " : "";
        // What the HUD reads of the clock as it is made (a prompt's last time, say) meets the round's.
        rebuildHud(clockAt ? round.substr(0, round.size() - 2) : "the run's clock", true);
        if (clockAt) viewPass({round + "the run's messages again", {}}, Record::Opened);
        for (const Pass& pass : passes) {
            // The loopback server keeps what the stops asked of it (a tarot pool chosen, say) and the
            // feeds leave the client's scenes as they leave them: whether a window closes as it opens is
            // judged against whether it opens just before any end is moved, not in the run.
            if (pass.name.find("ahead") != std::string::npos && pass.name.find("2^31 s ahead (s") != std::string::npos)
                viewPass({round + "the run's messages again", {}}, Record::Opened);
            Pass named = pass;
            named.name = round + pass.name;
            viewPass(named, Record::None);
            ++passes_;
        }
    }
    // The tables last, on the run's clock: a negative figure they show is then the tables' alone,
    // not one a message pass after them would find at the same place.
    if (clockMoved_) moveClock(runClockMs_ / 1000);
    clockMoved_ = false;
    tablePasses();
    Doing().clear();
    EventHelper::OnException = sink;
    // One finding per line of code that lost a value, named by the first feed that reached it.
    std::set<std::string> lines;
    for (const std::string& report : Reports()) {
        const std::size_t at = report.rfind(": ", report.rfind(": ") - 1);
        if (lines.insert(report.substr(at)).second) finding(report, "check");
    }
    clock.UseReal();
    std::printf("sweep: %zu messages, %zu fields, %zu feeds, %zu passes over %zu stops: %zu findings\n", ids.size(), fields_, feeds_,
                passes_, ViewTour::Stops().size(), findings_.size());
}
