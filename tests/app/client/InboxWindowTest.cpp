// The inbox at a window of SDL's dummy driver, against the loopback server: each of its tabs is
// reached by its own toggle.
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "engine/DrawnSurvey.h"
#include "engine/SceneRenderer.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "engine/Selectable.h"
#include "features/social/mail/EmailModel.h"
#include "loginroad/SocialRoad.h"

namespace {

using namespace window_person;

// Both tests walk the inbox from the home screen through Person and Road, and check scene objects
// after the taps. The first switches between the tabs. The second claims a mail's reward, then
// judges the tip twice: by the recorded draw order of one rendered screen, and by window pixels
// compared with and without the tip. It then starts the client again on the same loop and clock
// and reads the claim back from the mail model.
constexpr int kInbox = 1134, kAwardMail = 1139;
// The window build shows the screen at this size.
constexpr float kWindowScale = 0.45f;

TEST_F(AssembledClient, AtTheWindowTheInboxShowsItsSocialAndInviteTabs) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        ASSERT_TRUE(road.Tap(0, "GameButton_Inbox", 60));
        ASSERT_TRUE(road.Opens(kInbox));
        person.Frames(30);
        const struct {
            const char* toggle;
            const char* page;
        } tabs[] = {{"Toggle_Social", "Rect_Social"}, {"Toggle_Invite", "Rect_Invite"}, {"Toggle_Messages", "Rect_Messages"}};
        for (const auto& tab : tabs) {
            engine::SceneObject* toggle = AtPath(WindowRoot(kInbox), std::string("Rect_Top/Toggle_Group/Viewport/Content/") + tab.toggle);
            ASSERT_NE(toggle, nullptr) << tab.toggle;
            road.Tap(*toggle, 30);
            EXPECT_TRUE(toggle->GetComponent<engine::Toggle>()->isOn()) << tab.toggle << " takes the tap";
            EXPECT_NE(AtPath(WindowRoot(kInbox), tab.page), nullptr) << tab.page << " shows";
        }
        ASSERT_TRUE(road.Tap(kInbox, "Rect_Top/GameButton_Close", 30));
    });
}

// The row of the inbox whose title reads `title`: the button that opens it.
engine::SceneObject* MailRow(const std::string& title) {
    engine::SceneObject* list = AtPath(WindowRoot(kInbox), "Rect_Messages/ScrollViewLoop_EmailList");
    // The match is on the whole text, so a title that is cut or decorated finds nothing; a missing
    // list and a missing title both end in null.
    engine::Text* text = list ? FindShown<engine::Text>(*list, [&](const engine::Text& t) { return t.text() == title; }) : nullptr;
    // The title's text lies somewhere below its row, so the climb stops at the nearest ancestor
    // that carries a GameButton, or at null past the root.
    engine::SceneObject* row = text ? &text->gameObject() : nullptr;
    while (row && !row->GetComponent<GameButton>()) row = row->parent();
    return row;
}

// A mail's reward claimed through its own window: the tip that says so is the last thing drawn
// where it stands, over the inbox's rows and whatever the claim's answer opened, and its letters
// reach the window's frame. A restart finds the mail claimed.
TEST_F(AssembledClient, AtTheWindowTheRewardClaimedTipIsDrawnOverTheInboxAndTheClaimOutlivesARestart) {
    const std::string title = "Maintenance compensation";
    // The letters are drawn as the window build draws them: with the fonts open from the start.
    const bool fonts = !engine::FontLibrary::IsOpen() && engine::FontLibrary::Open();
    // Like `fonts`, this remembers whether the test itself loaded something, so that the end
    // undoes only that.
    const bool art = engine::SpriteRegistry::Instance().LoadIconSets(std::string(std::getenv("GAME_BINARY_DIR")) + "/data/art") > 0;
    AtHome(*loop, *clock, [&](Person& person) {
        Road road{person};
        ASSERT_TRUE(road.Tap(0, "GameButton_Inbox", 60));
        ASSERT_TRUE(road.Opens(kInbox));
        person.Frames(30);
        engine::SceneObject* row = MailRow(title);
        ASSERT_NE(row, nullptr) << "the reward mail is listed";
        road.Tap(*row, 30);
        ASSERT_TRUE(road.Opens(kAwardMail));
        // Only one frame follows the tap, because the tip shows for a limited time and the wait
        // below has to catch it.
        ASSERT_TRUE(road.Tap(kAwardMail, "Image_Bg/Rect_Button/GameButton_Claim", 1));
        const std::string claimed = Lang("mail_main_panel_desc_004");
        ASSERT_TRUE(road.Until([&] { return DriftTip() == claimed; }, "the claim's tip"));
        person.Frames(20);

        engine::DrawnSurvey survey;
        // The survey is a local that the renderer writes to through this pointer, so recording
        // covers a single render and is switched off right after it.
        engine::DrawnSurvey::Record(&survey);
        engine::SceneRenderer::RenderScreen(person.window());
        engine::DrawnSurvey::Record(nullptr);
        const engine::SceneObject* tipRoot = TipManager::GetElement(TipElement::DriftMessage);
        ASSERT_NE(tipRoot, nullptr);
        // The text alone could also match a label elsewhere; the second condition ties it to the
        // tip's own root.
        const auto tip = std::find_if(survey.texts.begin(), survey.texts.end(), [&](const engine::DrawnText& t) {
            return t.text == claimed && IsUnder(t.object, *tipRoot);
        });
        ASSERT_NE(tip, survey.texts.end()) << "the tip's text is drawn";
        ASSERT_FALSE(tip->lines.empty());
        const engine::Rect at = tip->lines.front().rect;
        // A higher order means drawn later. With the tip at order 50, an overlapping image at 51
        // fails and one at 49 passes. The failure is not fatal, so each offender is named.
        const auto later = [&](const engine::SceneObject* o, int order, const engine::Rect& r) {
            if (order > tip->order && r.Overlaps(at)) ADD_FAILURE() << PathOf(o) << " is drawn over the tip";
        };
        for (const engine::DrawnImage& i : survey.images) later(i.object, i.order, i.visible);
        for (const engine::DrawnText& t : survey.texts) later(t.object, t.order, t.box);
        EXPECT_TRUE(UITwoManager::IsActive(kInbox)) << "the inbox stays open under the tip";

        // The letters reach what the window shows at its size: the line's place there changes when
        // the tip alone is taken away.
        engine::GameWindow& window = person.window();
        const float k = static_cast<float>(window.shownWidth()) / static_cast<float>(engine::Screen::width());
        // The engine's y grows upwards and SDL's downwards, so the top edge is measured from the
        // screen's height: with height 2000, yMax 1500 and k 0.45 the line starts at pixel row
        // 225. The minimum of 1 keeps a thin line from giving an empty sample.
        const SDL_Rect line{static_cast<int>(at.x * k), static_cast<int>((static_cast<float>(engine::Screen::height()) - at.yMax()) * k),
                            std::max(static_cast<int>(at.width * k), 1), std::max(static_cast<int>(at.height * k), 1)};
        const auto shown = [&] {
            window.Present();
            SDL_Surface* surface = SDL_GetWindowSurface(window.handle());
            std::vector<std::array<Uint8, 3>> out;
            for (int y = line.y; y < line.y + line.h; ++y)
                for (int x = line.x; x < line.x + line.w; ++x) {
                    // A pixel may take fewer than four bytes, so the word starts at zero and only
                    // the pixel's own bytes are copied in.
                    Uint32 word = 0;
                    std::memcpy(&word, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel,
                                surface->format->BytesPerPixel);
                    std::array<Uint8, 3> c{};
                    SDL_GetRGB(word, surface->format, &c[0], &c[1], &c[2]);
                    out.push_back(c);
                }
            return out;
        };
        const auto withTip = shown();
        // Hiding the parent takes away whatever else stands under it along with the letters. No
        // frames are run between the two captures, so the tip does not move on meanwhile.
        engine::SceneObject* group = tip->object->parent();
        group->SetActive(false);
        const auto without = shown();
        group->SetActive(true);
        // Used as a count: a pixel pair adds one if any channel differs by more than 40. (200,
        // 200, 200) against (200, 150, 200) counts, a difference of exactly 40 does not. Both
        // samples cover the same rectangle, so they have equal length.
        const auto changed = std::inner_product(withTip.begin(), withTip.end(), without.begin(), std::size_t{0}, std::plus<>(),
                                                [](const auto& a, const auto& b) {
                                                    for (int i = 0; i < 3; ++i)
                                                        if (std::abs(a[i] - b[i]) > 40) return std::size_t{1};
                                                    return std::size_t{0};
                                                });
        EXPECT_GT(changed, withTip.size() / 10) << "of " << withTip.size() << " window pixels over the tip's line";
        ASSERT_TRUE(road.Tap(kInbox, "Rect_Top/GameButton_Close", 30));
    }, {}, kWindowScale);
    AtHome(*loop, *clock, [&](Person& person) {
        Road road{person};
        const EmailModel& mails = EmailModel::Instance();
        // The mail is looked up only after the fetch, since the restarted client has to get it
        // from the server again.
        ASSERT_TRUE(road.Until([&] { return mails.IsInit(); }, "the mailbox fetched"));
        const auto mail = mails.KeyChaData(loginroad::MailRoad::RewardMail);
        ASSERT_TRUE(mail);
        EXPECT_TRUE(mail->IsGetReward) << "the restart finds the mail claimed";
    });
    // A failed ASSERT above returns only from its lambda, so this cleanup still runs and later
    // tests in the process do not inherit the art or fonts.
    if (art) engine::SpriteRegistry::Instance().Clear();
    if (fonts) engine::FontLibrary::Close();
}

}  // namespace
