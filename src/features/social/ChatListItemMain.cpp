#include "features/social/ChatListItemMain.h"

#include <string>

#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "ui/RichTextEscape.h"

namespace {
engine::Text* Label(engine::SceneObject& row, const char* path) {
    engine::Transform* t = row.transform().Find(path);
    return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}
}  // namespace

void ChatListItemMain::Fill(engine::SceneObject& row, const msg::DPellioMessageInfo& message, int, bool) {
    const bool system = !message.has_uidinfo();
    if (engine::Text* name = Label(row, "Text_Name"))
        name->set_text(system ? std::string() : RichTextEscape::Escape(message.uidinfo().name()) + ":");
    if (engine::Text* content = Label(row, "Text_Content")) content->set_text(RichTextEscape::Escape(message.content()));
}
