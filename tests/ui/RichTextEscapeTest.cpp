#include <gtest/gtest.h>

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

}  // namespace
