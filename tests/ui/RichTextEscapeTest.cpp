#include <gtest/gtest.h>

#include <string>

#include "config/NamedRows.h"
#include "config/tables/ConfEmoji.h"
#include "engine/Graphic.h"
#include "ui/RichTextEscape.h"

namespace {

TEST(RichTextEscape, PlayersMarkupShowsAsTypedInsideTheClientsOwnTags) {
    for (const char* typed : {"<color=#ff0000>rich</color>", "<b>bold</b>", "a < b > c", "</size>", "<<i>>", "plain"}) {
        const std::string shown = RichTextEscape::Escape(typed);
        EXPECT_EQ(engine::Text::StripRichText(shown), shown) << typed << ": none of it reads as a tag";
        EXPECT_EQ(engine::Text::StripRichText("<color=#84FF32>" + shown + "</color>"), shown)
            << typed << ": the client's own tags around it still format";
    }
    EXPECT_EQ(RichTextEscape::Escape("plain"), "plain");
}

// A chat text's emoji codes stay codes, so that each is drawn as its emoji; the rest of what a player
// typed, a tag that only looks like a code included, shows as typed.
TEST(RichTextEscape, EmojiCodesStayCodesAndTheRestShowsAsTyped) {
    table_fixture::LoadNamed<ConfEmoji>({{{"sn", "1"}, {"imageName", "emoji_smile"}, {"imageTxt", "[smile]"}, {"spriteCode", "<sprite=0>"}}});
    const std::string bold = RichTextEscape::Escape("<b>x</b>");
    const struct {
        const char* typed;
        std::string shown;
    } cases[] = {
        {"hi <sprite=0>", "hi <sprite=0>"},
        {"<sprite=0><b>x</b><sprite=0>", "<sprite=0>" + bold + "<sprite=0>"},
        {"<sprite=9> no such emoji", RichTextEscape::Escape("<sprite=9> no such emoji")},
        {"cut <sprite=0", RichTextEscape::Escape("cut <sprite=0")},
        {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(RichTextEscape::EscapeKeepingEmoji(c.typed), c.shown) << c.typed;
    ConfEmoji::Clear();
}

}  // namespace
