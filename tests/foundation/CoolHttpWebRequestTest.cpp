#include <gtest/gtest.h>

#include "foundation/CoolHttpWebRequest.h"
#include "foundation/LogCapture.h"
#include "foundation/LoopbackHttpFixture.h"

namespace {
using CoolHttpWebRequestTest = LoopbackHttpTest;
}  // namespace

TEST_F(CoolHttpWebRequestTest, CoolRequestPostsOnceWhenCreatedAndLogsTheReply) {
    EXPECT_EQ(CoolHttpWebRequest::GetResponseData("a=1", Url("/echo")), "echo:a=1");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(CoolHttpWebRequest::GetResponseData("", Url("/missing")), "Hgone");
    EXPECT_THROW(CoolHttpWebRequest::GetResponseData("x", "http://127.0.0.1:1/"), std::runtime_error);
    // The built-in address is only a marker and never read as a local path.
    EXPECT_THROW(CoolHttpWebRequest::GetResponseData("x", "协商好的Url地址x"), std::invalid_argument);

    LogCapture log;
    auto* holder = engine::SceneObject::Create("cool");
    holder->SetActive(false);
    auto* cool = holder->AddComponent<CoolHttpWebRequest>();
    cool->serviceUrl = Url("/q?");
    cool->json = "b=2";
    holder->SetActive(true);
    EXPECT_EQ(log.Of(engine::LogType::Error), (std::vector<std::string>{"echo:b=2"}));
    EXPECT_EQ(seen.back().path, "/q?b=2");
}
