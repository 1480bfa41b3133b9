/*
 * Writes log entries from small named functions and checks the stack text that reaches a listener,
 * then checks the frames of a direct capture. The fixture silences stderr, subscribes a listener
 * that stores message and trace, and registers a trace reader, since a stack is taken only when
 * something would write it out. These log settings are shared static state, so the fixture's
 * destructor puts them back for the tests that follow. The expected texts need the test binary to
 * be called test_engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/EngineLog.h"
#include "engine/LogTraceReaders.h"
#include "engine/StackTrace.h"

// Outside an anonymous namespace, so the test program's symbol table names the functions.
namespace engine::stacktrace_test {

[[gnu::noinline]] void WriteErrorHere() {
    EngineLog::Error("traced");
    asm volatile("" ::: "memory");  // keeps this frame: no tail call into the log
}

[[gnu::noinline]] void WriteExceptionHere() {
    EngineLog::Exception(std::runtime_error("boom"));
    asm volatile("" ::: "memory");
}

// The parameter is unused in the body; it exists to put brackets inside the function's printed
// name. With void(int), cutting the name at its first bracket would lose the rest of Holder<void
// (int)>::Write.
template <class Signature>
struct Holder {
    [[gnu::noinline]] static void Write() {
        EngineLog::Error("from a template");
        asm volatile("" ::: "memory");
    }
};

// Needs a frame of its own, because the capture leaves out its direct caller: inlined into a test,
// it would make the test body the frame that is dropped.
[[gnu::noinline]] std::vector<StackTrace::Frame> CaptureHere() {
    auto frames = StackTrace::Capture();
    asm volatile("" ::: "memory");
    return frames;
}

struct Entry {
    std::string message;
    std::string stackTrace;
};

class StackTraceTest : public ::testing::Test {
protected:
    StackTraceTest() {
        EngineLog::SetStderrLevel("none");
        EngineLog::AnyThreadMessage() += listener;
        // The fixture's address is the key for removal. Accepting every type makes each entry
        // traced unless its type is switched off.
        AddTraceReader(this, [](const void*, LogType) { return true; });
    }
    ~StackTraceTest() override {
        RemoveTraceReader(this);
        EngineLog::AnyThreadMessage() -= listener;
        EngineLog::SetStderrLevel("warning");
        for (LogType t : {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception})
            EngineLog::SetStackTraceEnabled(t, true);
    }
    // Splits at newlines and keeps the last piece even when empty: "a\nb" gives two lines, "a\n"
    // gives "a" and "", and empty text gives one empty line.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t at = 0;
        for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(text.substr(at, end - at));
        lines.push_back(text.substr(at));
        return lines;
    }

    std::vector<Entry> entries;
    // Kept as a member so that the destructor can unsubscribe the same delegate; it captures this,
    // so it must not stay subscribed beyond the fixture.
    Delegate<void(const std::string&, const std::string&, LogType)> listener =
        [this](const std::string& m, const std::string& trace, LogType) { entries.push_back({m, trace}); };
};

TEST_F(StackTraceTest, AnEntryCarriesTheStackOfTheCodeThatWroteIt) {
    stacktrace_test::WriteErrorHere();
    stacktrace_test::WriteExceptionHere();
    stacktrace_test::Holder<void(int)>::Write();
    ASSERT_EQ(entries.size(), 3u);
    const std::pair<const char*, std::string> cases[] = {
        {"engine::stacktrace_test::WriteErrorHere() (at test_engine:0x", entries[0].stackTrace},
        {"engine::stacktrace_test::WriteExceptionHere() (at test_engine:0x", entries[1].stackTrace},
        // The argument list goes, the brackets of the template's arguments stay.
        {"engine::stacktrace_test::Holder<void (int)>::Write() (at test_engine:0x", entries[2].stackTrace},
    };
    for (const auto& [first, trace] : cases) {
        const auto lines = Lines(trace);
        ASSERT_GE(lines.size(), 2u) << trace;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(lines[0].rfind(first, 0), 0u) << trace;  // the log's own frames are left out
        EXPECT_EQ(lines[0].back(), ')');
        EXPECT_NE(trace.find("StackTraceTest_AnEntryCarriesTheStackOfTheCodeThatWroteIt_Test::TestBody() (at "),
                  std::string::npos)
            << trace;
    }
    EXPECT_EQ(entries[1].message, "std::runtime_error: boom");
}

TEST_F(StackTraceTest, AGivenTraceIsKeptAndASwitchedOffTypeCarriesNone) {
    EngineLog::Write(LogType::Error, "given", "at Somewhere()");
    // An empty trace passed explicitly stays empty, although the fixture's reader accepts errors.
    EngineLog::Write(LogType::Error, "none given", "");
    EngineLog::SetStackTraceEnabled(LogType::Warning, false);
    EXPECT_FALSE(EngineLog::StackTraceEnabled(LogType::Warning));
    EngineLog::Warning("plain");
    EngineLog::Log("still traced");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].stackTrace, "at Somewhere()");
    EXPECT_EQ(entries[1].stackTrace, "");
    EXPECT_EQ(entries[2].stackTrace, "");
    EXPECT_NE(entries[3].stackTrace.find("TestBody() (at test_engine:0x"), std::string::npos) << entries[3].stackTrace;
}

// A listener that writes no stack costs no capture: only what a reader or the stderr copy would
// write out is traced.
TEST_F(StackTraceTest, AStackIsTakenOnlyForAnEntryThatIsWrittenWithIt) {
    // The accept-all reader has to go first, or the warning below would be traced too.
    RemoveTraceReader(this);
    AddTraceReader(this, [](const void*, LogType type) { return type == LogType::Error; });
    EngineLog::Warning("no reader writes a warning's stack");
    EngineLog::Error("the reader writes this one's");
    RemoveTraceReader(this);
    EngineLog::Error("no reader left, and stderr is off");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].stackTrace, "");
    EXPECT_NE(entries[1].stackTrace.find("TestBody() (at test_engine:0x"), std::string::npos) << entries[1].stackTrace;
    EXPECT_EQ(entries[2].stackTrace, "");
}

TEST_F(StackTraceTest, CaptureStartsAboveItsCaller) {
    const auto frames = stacktrace_test::CaptureHere();
    ASSERT_FALSE(frames.empty());
    // The frame's method has no argument list; the brackets after the name appear only in the
    // written trace.
    EXPECT_EQ(frames[0].method, "engine::stacktrace_test::StackTraceTest_CaptureStartsAboveItsCaller_Test::TestBody");
    EXPECT_EQ(frames[0].file, "test_engine");
    EXPECT_EQ(frames[0].place.rfind("0x", 0), 0u);
}

}  // namespace engine::stacktrace_test
