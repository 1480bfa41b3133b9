/*
 * Fills the chat's pop-ups each time they are shown: the view is placed first, then its buttons
 * are bound afresh. The message menu copies its message into one shared slot, and the button
 * handlers read that slot when pressed, so they act on the message of the latest show. A handler
 * closes its own tip before it opens a window or asks for a block. The emoji pager builds its
 * pages once per view and reports a picked emoji through a notification. None of this takes effect
 * until Install has put the fills into TipManager.
 */
#include "features/social/chat/ChatMenus.h"

#include <string>
#include <vector>

#include "assets/managers/IconType.h"
#include "config/tables/ConfEmoji.h"
#include "engine/Canvas.h"
#include "engine/EngineLog.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "features/raids/RaidWindowParams.h"
#include "features/social/chat/ChatSideWindows.h"
#include "net/ChatNetManager.h"
#include "ui/FanYeView.h"
#include "ui/DialogServices.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"
#include "ui/ResourcePath.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace {
constexpr int kOtherPlayerWindow = 1902, kBlockListWindow = 2002, kRoomListWindow = 2005, kReportWindow = 2004;

// Holds a copy, so the menu keeps its message when the chat lists drop or replace their records.
// Empty until a show brings a message, and emptied again by a show without one.
std::optional<msg::DPellioMessageInfo>& menuMessage() {
    static std::optional<msg::DPellioMessageInfo> message;
    return message;
}

// Null when the view carries a plain transform; callers test for it and skip the layout work.
engine::RectTransform* Rect(engine::SceneObject& o) { return dynamic_cast<engine::RectTransform*>(&o.transform()); }

// Every show: the pop from 0.85, the menu at the given world place, its layout rebuilt.
void Place(engine::SceneObject& view, engine::Vector2 at) {
    // A view shown before was left at scale 1 by its tween; without this reset a second show would
    // have nothing to animate.
    view.transform().SetLocalScale({0.85f, 0.85f, 0.85f});
    engine::Tweens::Scale(view.transform(), 1.0f, 0.2f)->SetEase(engine::Ease::InOutBack);
    view.transform().SetPosition({at.x, at.y, 0});
    // Rebuilt now and not at the end of the frame, because FillChatTip reads the rect's height
    // right after this call.
    if (engine::RectTransform* r = Rect(view)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
}

// The one binding of a button, the last show's.
void BindButton(GameButton* button, std::function<void()> press) {
    if (!button) return;
    // Handlers would otherwise pile up on a view that is shown again: by the third show one press
    // would run three of them.
    button->onEnableClick().RemoveAllListeners();
    DialogWindow::OnClick(button, std::move(press));
}
void Bind(engine::SceneObject& view, const char* path, std::function<void()> press) {
    engine::Transform* t = view.transform().Find(path);
    BindButton(t ? t->gameObject().GetComponent<GameButton>() : nullptr, std::move(press));
}

// The design height of the canvas, the unit anchored positions are measured in; 1920 stands in
// when no canvas or scaler is found.
float ReferenceHeight() {
    engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    auto* scaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    return scaler ? scaler->referenceResolution.y : 1920.0f;
}

void open(int id, std::any data = {}) { UITwoManager::ShowWindow(id, std::move(data), nullptr, -1, AlignType::None); }

void FillChatTip(engine::SceneObject& view, const tip_args::Chat& args) {
    menuMessage() = args.message ? std::optional<msg::DPellioMessageInfo>(*args.message) : std::nullopt;
    Place(view, args.vector2);
    // Kept above the bottom edge of the screen.
    if (engine::RectTransform* r = Rect(view)) {
        // For a view anchored and pivoted at its centre this is the lowest centre that keeps it on
        // screen. With a height of 400 on a 1920 canvas it is (400 - 1920) / 2 = -760, which puts
        // the bottom edge at -960, the screen's own.
        const float lowest = (r->rect().height - ReferenceHeight()) * 0.5f;
        if (r->anchoredPosition().y < lowest) r->SetAnchoredPosition({r->anchoredPosition().x, lowest});
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
    }
    Bind(view, "viewBtn", [] {
        TipManager::Instance().HideChatTip();
        // Without a message the press has only closed the menu.
        if (!menuMessage()) return;
        const auto uid = static_cast<std::int64_t>(menuMessage()->uidinfo().uid());
        open(kOtherPlayerWindow, std::any(raid_params::PlayerInfo{uid, 0, false, OpenRaidPlayerInfoType::FromReadyToBattle}));
    });
    Bind(view, "reportBtn", [] {
        TipManager::Instance().HideChatTip();
        // The report window unpacks its data as a DPellioMessageInfo, so the message itself is
        // packed; the optional around it would fail that cast and leave the window without a
        // message.
        if (menuMessage()) open(kReportWindow, std::any(*menuMessage()));
    });
    Bind(view, "blockPlayerBtn", [] {
        TipManager::Instance().HideChatTip();
        if (menuMessage()) ChatConfirmBlock(*menuMessage());
    });
}

constexpr const char* kEmojiPager = "ScrollView";
constexpr const char* kEmojiGrid = "ScrollView/Grid";

// The emoji pager: pages of the page template's slots, emoji p·n + i + 1 on slot i of page p.
void BuildEmojiPages(engine::SceneObject& view) {
    engine::Transform* grid = view.transform().Find(kEmojiGrid);
    // A grid that already has children counts as built, so later shows reuse the pages and their
    // bindings.
    if (!grid || grid->childCount() > 0) return;
    auto page = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath("Window_Chat/ChatEmojiItem"));
    for (int p = 0; p < ChatMenus::mPageCount; ++p) {
        engine::SceneObject* made = page ? UGUIHelper::AddChild(&grid->gameObject(), page.get(), true) : nullptr;
        if (!made) return;
        made->SetActive(true);
        // The template's own slot count sets the page size: with 20 slots, slot 0 of page 1 holds
        // emoji 1 · 20 + 0 + 1 = 21. Slots beyond the returned ids stay as the template has them.
        const std::vector<std::int32_t> ids = ConfEmoji::PickerPage(p, made->transform().childCount());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::int32_t id = ids[i];
            const auto& row = ConfEmoji::Get(id);
            engine::SceneObject& slot = made->transform().GetChild(static_cast<int>(i))->gameObject();
            slot.SetActive(true);
            if (engine::Transform* image = slot.transform().Find("Image"))
                if (auto* picture = image->gameObject().GetComponent<engine::Image>())
                    picture->set_sprite(DialogServices::GetIconSprite(IconType::Chat, std::string(row->imageName)));
            BindButton(slot.GetComponent<GameButton>(), [id] {
                engine::EngineLog::Log("emoji-----------" + std::to_string(id));
                NotificationManager::Instance().Notify("ApplicationCMD_CHAT_CLICK_EMOJI", id);
            });
        }
    }
}

// The marker stands on the dot of the page the pager settled on.
void UpdateEmojiDot(engine::SceneObject& view, int page) {
    engine::Transform* marker = view.transform().Find("DotsRoot/Image_Now");
    // Pages count from 0 and the dots' names from 1, so page 0 belongs to Image1.
    engine::Transform* dot = view.transform().Find("DotsRoot/Image" + std::to_string(page + 1));
    auto* m = marker ? dynamic_cast<engine::RectTransform*>(marker) : nullptr;
    auto* d = dot ? dynamic_cast<engine::RectTransform*>(dot) : nullptr;
    if (m && d) m->SetAnchoredPosition(d->anchoredPosition());
}

void FillEmoji(engine::SceneObject& view, const tip_args::Place&) {
    if (engine::RectTransform* r = Rect(view)) {
        // The same bottom-edge sum as in FillChatTip, raised by 180: a pager 600 high on a 1920
        // canvas gets -660 + 180 = -480, its lower edge 180 above the screen's. The place in the
        // arguments is not used.
        r->SetAnchoredPosition({0, (r->rect().height - ReferenceHeight()) * 0.5f + 180});
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
    }
    BuildEmojiPages(view);
    // Every showing starts on the first page, its dot marked; a swipe moves one page at a time.
    engine::Transform* scroll = view.transform().Find(kEmojiPager);
    if (auto* pager = scroll ? scroll->gameObject().GetComponent<FanYeView>() : nullptr) {
        if (pager->GetFanYeViewCount() != ChatMenus::mPageCount) pager->SetPageViewNum(ChatMenus::mPageCount);
        engine::SceneObject* shown = &view;
        // The handler outlives this call, so it holds the view by pointer; the pager it sits on
        // belongs to that same view.
        pager->OnPageChanged = [shown](int page) { UpdateEmojiDot(*shown, page); };
        pager->SetIndexDaKai(0);
    }
    // Set directly as well, so the marker is right even if the pager reports no change for the
    // page it was just given.
    UpdateEmojiDot(view, 0);
}
}  // namespace

// Refers to the shared slot itself, so the next show of the menu changes what the caller sees;
// copy it to keep it.
const std::optional<msg::DPellioMessageInfo>& ChatMenus::MenuMessage() { return menuMessage(); }

// Sends the change directly, without the confirm dialog that the menu's own block button raises
// through ChatConfirmBlock. Without a message or sender it does nothing.
void ChatMenus::OnAddBlock() {
    // Adding is modify type 0: the menu's sender joins the block list.
    if (menuMessage() && menuMessage()->has_uidinfo()) ChatNetManager::Instance().RequestModifyBlackList(0, menuMessage()->uidinfo().uid());
}

void ChatMenus::Install() {
    TipManager::Fills& fills = TipManager::Fill();
    fills.ChatTip.Install(FillChatTip);
    fills.ChatSetTip.Install([](engine::SceneObject& view, const tip_args::Place& args) {
        Place(view, args.vector2);
        Bind(view, "chatRoomBtn", [] {
            TipManager::Instance().HideChatSetTip();
            open(kRoomListWindow);
        });
        Bind(view, "blockPlayerBtn", [] {
            TipManager::Instance().HideChatSetTip();
            open(kBlockListWindow);
        });
    });
    // Differs from the room chat's settings menu in having no button for the room list.
    fills.AllianceChatSetTip.Install([](engine::SceneObject& view, const tip_args::Place& args) {
        Place(view, args.vector2);
        Bind(view, "blockPlayerBtn", [] {
            TipManager::Instance().HideAllianceChatSetTip();
            open(kBlockListWindow);
        });
    });
    fills.ChatEmoji.Install(FillEmoji);
}
