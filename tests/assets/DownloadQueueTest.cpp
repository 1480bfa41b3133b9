/*
 * Tests the ways the client downloads files: the queue that runs tasks one by one, the threaded
 * downloader, and the simple fetch with callbacks. Files and faults are set on the loopback
 * server, a task is queued, and RunUntil runs frames until a condition holds; the task's state,
 * the server's request count and the files on disk then tell what happened. The queue and its
 * downloader are shared instances, so a setting changed through downLoader() applies to the tasks
 * queued around it as well. The last test checks the start values and retry delays with no server
 * at all.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/UpdateFixture.h"
#include "assets/update/Download.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfConstants.h"
#include "foundation/LogCapture.h"

namespace {

using contentserver::Fault;

class DownloadQueueTest : public UpdateTest {
protected:
    DownloadManager& queue = DownloadManager::Instance();
    std::string Target(const std::string& name) const { return outer() + "/q/" + name; }
};

TEST_F(DownloadQueueTest, TasksRunOneAfterAnotherInTheOrderTheyWereQueued) {
    std::vector<std::shared_ptr<DownloadTask>> tasks;
    for (const char* name : {"d1", "d2", "d3"}) {
        Serve(name, std::string("body of ") + name);
        tasks.push_back(queue.Download(Url(std::string("/") + name), Target(name)));
    }
    // Queuing alone starts nothing; a task leaves None once frames run.
    EXPECT_EQ(DownloadState::None, tasks[0]->state);
    std::vector<int> running;
    ASSERT_TRUE(RunUntil([&] {
        // Sampled at every check of the condition, so an overlap of two tasks would show as a 2 in
        // the list.
        int n = 0;
        for (auto& t : tasks) n += t->state == DownloadState::Downloading;
        running.push_back(n);
        return tasks.back()->IsDone();
    }));
    EXPECT_LE(*std::max_element(running.begin(), running.end()), 1);
    // The server's own record confirms the order, which the final states alone could not.
    EXPECT_EQ((std::vector<std::string>{"/d1", "/d2", "/d3"}), server->RequestedPaths());
    for (auto& t : tasks) EXPECT_EQ(DownloadState::Succeed, t->state);
    EXPECT_EQ("body of d2", Text(Target("d2")));
}

TEST_F(DownloadQueueTest, A404IsTriedThreeTimesWithGrowingPausesThenFails) {
    Serve("gone", "x");
    server->SetFault("/gone", Fault::NotFound);
    auto task = queue.Download(Url("/gone"), Target("gone"));
    std::vector<double> starts;
    DownloadState last = DownloadState::None;
    ASSERT_TRUE(RunUntil([&] {
        // Only the change into Downloading counts as a start; without the last state, every frame
        // of one attempt would add another.
        if (task->state == DownloadState::Downloading && last != DownloadState::Downloading)
            starts.push_back(engine::Time::unscaledTimeAsDouble());
        last = task->state;
        return task->IsDone();
    }));
    EXPECT_EQ(DownloadState::Fail, task->state);
    // The count stands at 2 after three requests: it counts the failures that led to another try,
    // and the final one is not added.
    EXPECT_EQ(2, task->downloadFailCount);
    EXPECT_EQ(3, server->RequestCount("/gone"));
    ASSERT_EQ(3u, starts.size());
    // These are lower bounds, as the request's own time and the frame step add to the pauses of 1
    // s and 2 s.
    EXPECT_GE(starts[1] - starts[0], 1.0);
    EXPECT_GE(starts[2] - starts[1], 2.0);
    EXPECT_FALSE(std::filesystem::exists(Target("gone")));
}

TEST_F(DownloadQueueTest, ABodyInManyFragmentsIsWrittenWholeAndCheckedAgainstItsMd5) {
    std::string body;
    for (int i = 0; i < 50000; ++i) body += static_cast<char>('a' + i % 26);
    Serve("big.pkz", body);
    // 50000 bytes in fragments of at most 4096 take at least 13 pieces, so the file is put
    // together from many writes.
    queue.downLoader().streamFragmentSize = 4096;
    auto good = queue.Download(Url("/big.pkz"), Target("big.pkz"), Md5(body));
    std::string lower = Md5(body);
    // The same sum in lower-case letters has to be accepted, so the comparison must not depend on
    // case. The cast to unsigned char is what tolower needs for its argument to be in range.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto lowerCase = queue.Download(Url("/big.pkz"), Target("lower.pkz"), lower);
    auto wrong = queue.Download(Url("/big.pkz"), Target("wrong.pkz"), Md5("other"));
    // This task was queued last and tasks run in order, so once it is done the two before it are
    // done too.
    ASSERT_TRUE(RunUntil([&] { return wrong->IsDone(); }));
    EXPECT_EQ(DownloadState::Succeed, good->state);
    EXPECT_EQ(body, Text(Target("big.pkz")));
    EXPECT_EQ(DownloadState::Succeed, lowerCase->state);
    EXPECT_EQ(DownloadState::Fail, wrong->state);
    EXPECT_TRUE(wrong->md5Mismatch);
    EXPECT_FALSE(std::filesystem::exists(Target("wrong.pkz")));
    // A name the queue has never seen gives a progress of 0.
    EXPECT_EQ(0.0f, queue.GetDownloadProgress({"nothing"}));
}

// A body past the cap of its kind is refused as it arrives, once and for all (the server would send
// it again), and nothing of it stays on disk; one at the cap is whole.
TEST_F(DownloadQueueTest, ABodyPastItsCapIsRefusedAsItArrivesAndRemoved) {
    Serve("table.bytes", std::string(30000, 't'));
    queue.downLoader().streamFragmentSize = 4096;
    // The cap is one byte below the body's 30000, and the MD5 is the right one, so the refusal can
    // come from the cap alone.
    auto large = queue.Download(Url("/table.bytes"), Target("large.bytes"), Md5(std::string(30000, 't')), 29999, "table file");
    auto whole = queue.Download(Url("/table.bytes"), Target("whole.bytes"), {}, 30000, "table file");
    ASSERT_TRUE(RunUntil([&] { return large->IsDone(); }));
    EXPECT_EQ(DownloadState::Fail, large->state);
    EXPECT_FALSE(std::filesystem::exists(Target("large.bytes")));
    // Both names are checked, the final one and the temporary one that the body is written to
    // first.
    EXPECT_FALSE(std::filesystem::exists(large->TempPath()));
    EXPECT_NE(std::string::npos, NewDownloader::LastFailure.find("large.bytes was refused: the body passes the 29999 "
                                                                 "bytes a table file may have"))
        << NewDownloader::LastFailure;
    ASSERT_TRUE(RunUntil([&] { return whole->IsDone(); }));
    // Two requests for two tasks: the refused one was asked for once and not retried.
    EXPECT_EQ(2, server->RequestCount("/table.bytes"));
    EXPECT_EQ(DownloadState::Succeed, whole->state);
}

// A write the disk refuses fails the download with the system's reason.
TEST_F(DownloadQueueTest, AFullDiskFailsTheDownloadWithTheSystemsReason) {
    Serve("full.pkz", std::string(10000, 'f'));
    auto& loader = queue.downLoader();
    loader.isSetConstants = true;
    // No retries, so the first failed write settles the task.
    loader.retryCount = 0;
    std::filesystem::create_directories(std::filesystem::path(Target("full.pkz")).parent_path());
    // The link sits where the downloader puts its temporary file. On Linux /dev/full opens
    // normally and fails each write with "no space", so a full disk is played without filling one.
    // The folder has to be there first for the link to be made.
    std::filesystem::create_symlink("/dev/full", Target("full.pkz") + ".download");
    auto task = queue.Download(Url("/full.pkz"), Target("full.pkz"));
    ASSERT_TRUE(RunUntil([&] { return task->IsDone(); }));
    EXPECT_EQ(DownloadState::Fail, task->state);
    EXPECT_FALSE(std::filesystem::exists(Target("full.pkz")));
    EXPECT_NE(std::string::npos, NewDownloader::LastFailure.find("full.pkz could not be saved: cannot "))
        << NewDownloader::LastFailure;
    EXPECT_NE(std::string::npos, NewDownloader::LastFailure.find(": No space left on device"))
        << NewDownloader::LastFailure;
}

// A run that ends while a body is still coming in (its deadline) cuts the transfer: the part
// written so far goes with it.
TEST_F(DownloadQueueTest, ATransferCutShortLeavesNoPartFile) {
    Serve("slow.pkz", std::string(200000, 's'));
    server->SetFault("/slow.pkz", Fault::StallBody);
    queue.downLoader().streamFragmentSize = 4096;
    // A long time-out keeps the stalled transfer open until the test cuts it; otherwise the
    // time-out could end the attempt first.
    queue.downLoader().timeoutValue = 30.0f;
    auto task = queue.Download(Url("/slow.pkz"), Target("slow.pkz"));
    const std::string part = task->TempPath();
    // Waits for a part file with bytes in it, or the check after the cut would also pass when
    // nothing had ever been written.
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(part) && std::filesystem::file_size(part) > 0; }));
    queue.ResetRun();
    EXPECT_FALSE(std::filesystem::exists(part));
    EXPECT_FALSE(std::filesystem::exists(Target("slow.pkz")));
}

TEST_F(DownloadQueueTest, TheThreadedDownloaderFailsStallsAndShortBodiesAndRetriesFromTheStart) {
    Serve("t.pkz", std::string(200000, 't'));
    // This downloader stands outside the queue, so the test has to call its OnUpdate in every
    // frame itself.
    DownLoader downloader;
    // Bounds each attempt, so that the stalled body fails soon instead of holding up the run.
    downloader.onceTimeoutValue = 2.0f;
    const Fault faults[] = {Fault::None, Fault::StallBody, Fault::Truncated, Fault::NotFound};
    for (Fault fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault));
        server->SetFault("/t.pkz", fault);
        // The server's count runs on through all four rounds, so each round is measured from its
        // own start.
        const int before = server->RequestCount("/t.pkz");
        auto task = std::make_shared<DownloadTask>();
        task->url = Url("/t.pkz");
        task->savePath = Target("t.pkz");
        downloader.Load(task);
        ASSERT_TRUE(RunUntil([&] {
            downloader.OnUpdate();
            return !downloader.IsLoad();
        }));
        const bool good = fault == Fault::None;
        EXPECT_EQ(good ? DownloadState::Succeed : DownloadState::Fail, task->state);
        // As with the queue, two counted failures mean three attempts.
        EXPECT_EQ(good ? 0 : 2, task->downloadFailCount);
        // Every attempt asks for the length first; a good one then fetches the body once.
        const int requests = server->RequestCount("/t.pkz") - before;
        if (good) {
            EXPECT_EQ(2, requests);
        } else {
            // Only a lower bound holds here: three attempts send at least the length request each,
            // and whether a body request follows depends on the fault.
            EXPECT_GE(requests, 3);
        }
        EXPECT_EQ(good, std::filesystem::exists(Target("t.pkz")));
        // Clears the way for the next round, whose check that no file exists would otherwise find
        // this one. Removing a file that is not there is no error.
        std::filesystem::remove(Target("t.pkz"));
    }
}

TEST_F(DownloadQueueTest, TheSimpleFetchReportsEveryFailure) {
    Serve("doc.json", "{}");
    server->SetFault("/gone.json", Fault::NotFound);
    std::vector<std::string> seen;
    Download::Instance().DownFile(Url("/doc.json"), [&](const std::vector<std::uint8_t>& b) {
        seen.push_back("bytes:" + std::string(b.begin(), b.end()));
    });
    // Two kinds of failure: a server that answers with 404, and a local port where no connection
    // is expected to be accepted. Neither may reach the success callback with empty bytes.
    for (const std::string& url : {Url("/gone.json"), std::string("https://127.0.0.1:1/refused")})
        Download::Instance().DownFile(url, [&](const std::vector<std::uint8_t>&) { seen.push_back("empty success"); },
                                      [&](const std::string&) { seen.push_back("error"); });
    ASSERT_TRUE(RunUntil([&] { return seen.size() == 3; }));
    // The three fetches may end in any order, so the results are sorted before they are compared.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ((std::vector<std::string>{"bytes:{}", "error", "error"}), seen);
}

// A connect time-out whose milliseconds an int cannot hold is refused, and the start value serves.
TEST_F(DownloadQueueTest, ATimeOutRowPastWhatARequestHoldsKeepsTheStartValue) {
    // 3000000 s are 3000000000 ms, above the 2147483647 a 32-bit int can hold.
    table_fixture::Load<ConfConstants>({{"Single_Download_Overtime", "3000000"}, {"Single_Download_retrytime", "3"}});
    LogCapture log;
    Serve("t1", "body");
    auto task = queue.Download(Url("/t1"), Target("t1"));
    ASSERT_TRUE(RunUntil([&] { return task->IsDone(); }));
    // The table is shared, so its rows are taken out before the checks and do not reach the tests
    // that follow.
    ConfConstants::Clear();
    EXPECT_EQ(DownloadState::Succeed, task->state);
    int refused = 0;
    for (const auto& e : log.Entries())
        refused += e.message == "Single_Download_Overtime is longer than a time-out can be: 3000000";
    // The bad row is reported once, and the download still succeeds.
    EXPECT_EQ(1, refused);
}

TEST(NewDownloaderTest, WithoutTheConstantsRowsTheStartValuesHold) {
    NewDownloader downloader;
    EXPECT_EQ(10.0f, downloader.timeoutValue);
    EXPECT_EQ(2, downloader.retryCount);
    EXPECT_EQ(1048576, downloader.streamFragmentSize);
    // The delay is 1 s after the first failure and 4 s after the third, and it stops at 30 s, so
    // even a count of 40 gives a bounded pause.
    EXPECT_EQ(1.0, NewDownloader::RetryDelay(1));
    EXPECT_EQ(4.0, NewDownloader::RetryDelay(3));
    EXPECT_EQ(30.0, NewDownloader::RetryDelay(40));
}

}  // namespace
