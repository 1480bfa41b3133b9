#include "ClientSweep.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <set>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "ClientClock.h"
#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "features/ViewTour.h"
#include "foundation/EventHelper.h"
#include "protocol/MsgCatalog.h"
#include "state/PlayerInfoModel.h"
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
constexpr double kFrameSeconds = 1.0 / 60.0;

// One integer, enum, time or float field: the fields from the message down to it, element 0 of a list.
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

// The message that holds the path's last field; null where the message lacks the way there and
// `make` is false.
Message* Holder(Message& m, const Path& path, bool make) {
    Message* at = &m;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const FieldDescriptor* f = path[i];
        const Reflection* r = at->GetReflection();
        if (f->is_repeated()) {
            if (r->FieldSize(*at, f) == 0) {
                if (!make) return nullptr;
                at = r->AddMessage(at, f);
            } else {
                at = r->MutableRepeatedMessage(at, f, 0);
            }
        } else {
            if (!make && !r->HasField(*at, f)) return nullptr;
            at = r->MutableMessage(at, f);
        }
    }
    return at;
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

// False where the message lacks the way to the field and `make` is false.
bool Write(Message& m, const Path& path, std::int64_t v, bool make) {
    Message* at = Holder(m, path, make);
    if (!at) return false;
    const FieldDescriptor* f = path.back();
    const Reflection* r = at->GetReflection();
    const bool add = f->is_repeated() && r->FieldSize(*at, f) == 0;
    const auto i32 = static_cast<std::int32_t>(AsStored(FieldDescriptor::CPPTYPE_INT32, v));
    const auto u32 = static_cast<std::uint32_t>(AsStored(FieldDescriptor::CPPTYPE_UINT32, v));
    const auto u64 = static_cast<std::uint64_t>(v);
    switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            add ? r->AddInt32(at, f, i32) : f->is_repeated() ? r->SetRepeatedInt32(at, f, 0, i32) : r->SetInt32(at, f, i32);
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            add ? r->AddInt64(at, f, v) : f->is_repeated() ? r->SetRepeatedInt64(at, f, 0, v) : r->SetInt64(at, f, v);
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            add ? r->AddUInt32(at, f, u32) : f->is_repeated() ? r->SetRepeatedUInt32(at, f, 0, u32) : r->SetUInt32(at, f, u32);
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            add ? r->AddUInt64(at, f, u64) : f->is_repeated() ? r->SetRepeatedUInt64(at, f, 0, u64) : r->SetUInt64(at, f, u64);
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            // Only the declared numbers: a closed enum keeps any other out of the field.
            if (!f->enum_type()->FindValueByNumber(i32)) return false;
            add ? r->AddEnumValue(at, f, i32) : f->is_repeated() ? r->SetRepeatedEnumValue(at, f, 0, i32) : r->SetEnumValue(at, f, i32);
            break;
        default: return false;
    }
    return true;
}

// A float or double field set to a value; false where the message lacks the way and `make` is false.
bool WriteReal(Message& m, const Path& path, double v, bool make) {
    Message* at = Holder(m, path, make);
    if (!at) return false;
    const FieldDescriptor* f = path.back();
    const Reflection* r = at->GetReflection();
    const bool add = f->is_repeated() && r->FieldSize(*at, f) == 0;
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT) {
        // As the wire carries a float: a double past its range arrives infinite.
        const float x = std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max() ? (v > 0 ? INFINITY : -INFINITY)
                                                                                              : static_cast<float>(v);
        add ? r->AddFloat(at, f, x) : f->is_repeated() ? r->SetRepeatedFloat(at, f, 0, x) : r->SetFloat(at, f, x);
    } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE) {
        add ? r->AddDouble(at, f, v) : f->is_repeated() ? r->SetRepeatedDouble(at, f, 0, v) : r->SetDouble(at, f, v);
    } else {
        return false;
    }
    return true;
}

std::string Name(const Path& path) {
    std::string s;
    for (const FieldDescriptor* f : path) s += (s.empty() ? "" : ".") + f->name() + (f->is_repeated() ? "[0]" : "");
    return s;
}

std::string ObjectPath(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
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

// A view pass: what each field of every message is set to, or nothing to keep the run's value.
struct ClientSweep::Pass {
    std::string name;
    // The pass's value for one field, from the field and the run's value in it.
    std::function<std::optional<std::int64_t>(const FieldDescriptor*, std::int64_t base)> value;
    // The same for a float or double field; none keeps the run's.
    std::function<std::optional<double>(const FieldDescriptor*)> real = {};
};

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
std::map<std::string, std::string> ClientSweep::negativeTexts(int stopId) const {
    std::map<std::string, std::string> out;
    const auto scan = [&out](engine::SceneObject& o) {
        for (engine::Text* t : o.GetComponents<engine::Text>())
            if (t->enabled() && ShowsNegative(t->text())) out.emplace(ObjectPath(o), t->text());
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

void ClientSweep::restore() {
    Doing() = "the run's messages again";
    for (const auto& [id, base] : bases_) feed(id, *base);
    frames(2);
}

void ClientSweep::viewPass(const Pass& pass, Record record) {
    const bool baseline = record != Record::None;
    const std::vector<int> before = ViewTour::OpenWindows();
    if (!baseline) {
        for (const auto& [id, base] : bases_) {
            std::unique_ptr<Message> m(base->New());
            m->CopyFrom(*base);
            for (const Path& path : Fields(*base)) {
                if (IsReal(path.back())) {
                    if (const auto v = pass.real ? pass.real(path.back()) : std::nullopt) WriteReal(*m, path, *v, path.size() == 1);
                } else if (const auto v = pass.value(path.back(), Read(*base, path))) {
                    Write(*m, path, *v, path.size() == 1);
                }
            }
            Doing() = pass.name + ", " + protocol::MsgCatalog::Name(id);
            feed(id, *m);
        }
        frames(2);
        closeNewWindows(before);
    }
    const bool ahead = pass.name.find("ahead") != std::string::npos;
    for (const ViewTour::Stop& stop : ViewTour::Stops()) {
        const std::vector<int> open = ViewTour::OpenWindows();
        const std::string where = std::to_string(stop.id) + "_" + stop.className;
        Doing() = pass.name + ", " + where;
        if (stop.open) EventHelper::Instance.Do([&] { stop.open(); });
        frames(stop.frames);
        const bool opened = UITwoManager::Navigator && UITwoManager::HasWindow(stop.id) && UITwoManager::IsOpen(stop.id);
        const std::map<std::string, std::string> negatives = negativeTexts(stop.id);
        if (baseline) {
            openedInRun_[stop.id] = opened;
            if (record == Record::OpenedAndNegatives) negativesInRun_[stop.id] = negatives;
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
                    finding(pass.name + ": " + where + " shows \"" + text + "\" at " + path);
        }
        ViewTour::Close(stop, open);
        ViewTour::Settle([this] { frames(1); }, open);
        frames(2);
    }
    if (!baseline) restore();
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
    std::printf("sweep: %zu bound messages (%zu as the run received them)\n", ids.size(), received_.size());
    std::fflush(stdout);
    // The stops as the run leaves them: what a pass shows beyond it is the pass's.
    viewPass({"the run", {}}, Record::OpenedAndNegatives);
    for (std::int32_t id : ids) sweepFields(id);
    const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp64();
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
    const std::size_t values = passes.size();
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
    for (std::size_t i = 0; i < passes.size(); ++i) {
        // The loopback server keeps what the stops asked of it (a tarot pool chosen, say) and the
        // feeds leave the client's scenes as they leave them: whether a window closes as it opens is
        // judged against whether it opens just before any end is moved, not in the run.
        if (i == values) viewPass({"the run's messages again", {}}, Record::Opened);
        viewPass(passes[i], Record::None);
    }
    Doing().clear();
    // One finding per line of code that lost a value, named by the first feed that reached it.
    std::set<std::string> lines;
    for (const std::string& report : Reports()) {
        const std::size_t at = report.rfind(": ", report.rfind(": ") - 1);
        if (lines.insert(report.substr(at)).second) finding(report, "check");
    }
    clock.UseReal();
    std::printf("sweep: %zu messages, %zu fields, %zu feeds, %zu passes over %zu stops: %zu findings\n", ids.size(), fields_, feeds_,
                passes.size(), ViewTour::Stops().size(), findings_.size());
}
