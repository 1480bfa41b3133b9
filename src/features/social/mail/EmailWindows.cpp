/*
 * Draws the inbox and the two single-mail windows from the records the model holds. The inbox
 * takes its own sorted list of those records, at first and again on each UpDateData, and a
 * recycling scroll list asks for rows by index. A tap hands the row's record to the plain or the
 * reward window, which sends the read, delete and claim requests through the model. No code here
 * edits a record, and of these windows only the inbox listens for updates.
 */
#include "features/social/mail/EmailWindows.h"

#include <algorithm>
#include <any>

#include "assets/managers/IconType.h"
#include "battle/presentation/BattleResultRows.h"
#include "config/tables/ConfGameSocial.h"
#include "config/tables/ConfHeadPhoto.h"
#include "engine/EngineLog.h"
#include "engine/Utf8.h"
#include "features/social/SocialViews.h"
#include "features/social/mail/EmailLink.h"
#include "features/social/mail/EmailModel.h"
#include "foundation/TimeHelper.h"
#include "state/HeroData.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/TroopData.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "state/ApplicationModel.h"

using namespace social_views;

namespace {

constexpr std::size_t kPreviewUnits = 45;
// 24 * 60 * 60 * 1000.
constexpr std::int64_t kDayMs = 86'400'000;
// Sent as the wanted state; the same numbers as EmailData::State.
constexpr int kRead = 1, kDelete = 2;
constexpr const char* kSocialRow = "Window_Email/SocialItem";
constexpr const char* kInviteToggle = "Rect_Top/Toggle_Group/Viewport/Content/Toggle_Invite";
constexpr const char* kSocialToggle = "Rect_Top/Toggle_Group/Viewport/Content/Toggle_Social";
// The invite tab is the guide's target while the window is open.
constexpr int kInviteGuideStep = 1070003;

std::int64_t NowMs() { return PlayerInfoModel::Instance().CurrentTimestampMiSecond(); }

// A reward naming an id the tables lack shows nothing and says which.
void Refused(const EmailData& mail, const char* what, std::int32_t id) {
    engine::EngineLog::Warning("mail " + mail.MailId + " (SCGainOperatorMailMessage): no " + what + " " + std::to_string(id) +
                               " in the tables, reward not shown");
}

// One cell is made for each copy of a hero or troop: a count no bag could hold is capped, with a
// line, rather than sizing a list of billions.
constexpr std::int64_t kMostCopies = 100;

// The result lies in 0 to 100, which lets callers cast it to an unsigned size: -3 gives 0, 7 gives
// 7, and 5000 gives 100 with a log line.
std::int64_t Copies(const EmailData& mail, const char* what, std::int64_t count) {
    if (count <= kMostCopies) return std::max<std::int64_t>(count, 0);
    engine::EngineLog::Warning("mail " + mail.MailId + " (SCGainOperatorMailMessage): " + std::to_string(count) + " of one " + what +
                               ", " + std::to_string(kMostCopies) + " shown");
    return kMostCopies;
}

}  // namespace

// ---- mail row ----

std::string EmailItemScript::Preview(const std::string& content) {
    const std::u16string units = engine::Utf8::ToUtf16(content);
    const std::size_t crlf = units.find(u"\r\n");
    // From 45 units on the preview ends in "...", cut at an earlier CR LF if there is one: 60
    // units with the break at 20 give the first 20 and the dots. A character outside the basic
    // plane takes two units.
    if (units.size() >= kPreviewUnits) {
        std::size_t cut = crlf != std::u16string::npos && crlf < kPreviewUnits ? crlf : kPreviewUnits;
        // A cut between the two halves of a pair would leave half a character: it keeps neither.
        if (cut > 0 && units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;
        return engine::Utf8::FromUtf16(units.substr(0, cut)) + "...";
    }
    // A lone LF does not count as a break, so a short text with only those comes back whole.
    if (crlf == std::u16string::npos) return content;
    return engine::Utf8::FromUtf16(units.substr(0, crlf)) + "...";
}

// Two times far apart overflow their difference: an end that far off is long gone or far ahead.
bool EmailItemScript::ShowsExpiry(std::int64_t invalidMs, std::int64_t nowMs) {
    std::int64_t left = 0;
    // After an overflow the value in left means nothing, so the two times are compared directly.
    if (__builtin_sub_overflow(invalidMs, nowMs, &left)) return invalidMs < nowMs;
    // Division drops the part day: 29 days and 23 hours give 29 and show, exactly 30 days give 30
    // and do not. A mail already expired gives 0 or less and shows too.
    return left / kDayMs < 30;
}

// Rows are reused for other mails, so each part is switched both on and off here; one left out
// would keep the look of the row's earlier mail.
void EmailItemScript::InitUI(engine::SceneObject* row, const EmailDataPtr& mail, std::int64_t nowMs) {
    if (!row || !mail) return;
    const bool reward = mail->HasReward();
    SetOn(Child(row, "Rect_New"), mail->State == 0);
    // The three icons exclude one another: a reward mail shows Image_Award in any state, a plain
    // one the open icon for State 1 and the closed icon for State 0.
    SetOn(Child(row, "Image_OpenIcon"), mail->State == 1 && !reward);
    SetOn(Child(row, "Image_CloseIcon"), mail->State == 0 && !reward);
    SetOn(Child(row, "Image_Award"), reward);
    DialogWindow::SetText(In<engine::Text>(row, "Text_Title"), mail->Title);
    engine::Text* time = In<engine::Text>(row, "Text_Time");
    const bool expiry = ShowsExpiry(mail->InvalidTimer, nowMs);
    SetOn(Child(row, "Text_Time"), expiry);
    if (expiry)
        DialogWindow::SetText(time, LanguageManager::Instance().GetLanguageText(
                                        "mail_main_panel_desc_002",
                                        TimeHelper::GetDateText5(TimeHelper::JavaLongTimeToDateTime(mail->InvalidTimer))));
    DialogWindow::SetText(In<engine::Text>(row, "Text_Info"), Preview(mail->Content));
    DialogWindow::SetText(In<engine::Text>(row, "Text_SendBy"), DialogWindow::Text("mail_main_panel_desc_003"));
    // The handler holds its own shared pointer, so the record outlives its removal from the model
    // for as long as the row keeps the handler.
    OnlyPress(row ? row->GetComponent<GameButton>() : nullptr, [mail] { onHandleClick(mail); });
}

// Needs a non-null mail; InitUI makes sure of that before it binds the press.
void EmailItemScript::onHandleClick(const EmailDataPtr& mail) {
    if (mail->HasReward())
        UITwoManager::ShowWindow(Window_AwardEmailScript::Id, std::any(param::Window_AwardEmailScript{mail}));
    else
        UITwoManager::ShowWindow(Window_NormalEmailScript::Id, std::any(param::Window_NormalEmailScript{mail}));
}

// ---- inbox ----

// A window dropped while open (the application's end) leaves the model's list too.
Window_EmailScript::~Window_EmailScript() { EmailModel::Instance().UpDateData.Remove(onUpdate_); }

void Window_EmailScript::OnInit() {
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { Close(); });
    list_ = Bind<ScrollViewLoop>("Rect_Messages/ScrollViewLoop_EmailList");
    BindTabs(ViewRoot(), {{"Rect_Top/Toggle_Group/Viewport/Content/Toggle_Messages", "Rect_Messages"},
                          {kSocialToggle, "Rect_Social"},
                          {kInviteToggle, "Rect_Invite"}});
    invite_.Setup(ViewRoot());
}

void Window_EmailScript::OnData() {
    ReadParam(param_);
    // Removed before it is added, so a second OnData with no close between them leaves a single
    // subscription.
    EmailModel::Instance().UpDateData.Remove(onUpdate_);
    EmailModel::Instance().UpDateData.Add(onUpdate_);
    initData();
}

void Window_EmailScript::OnOpen() {
    UIWindow::OnOpen();
    const auto tab = [this](const char* path, bool on) {
        if (auto* button = Bind<GameButton>(path)) button->SetButtonEnable(on);
        if (auto* toggle = Bind<engine::Toggle>(path)) toggle->set_interactable(on);
    };
    // Despite the "_close" in the keys, a true SwitchOn enables the tab.
    tab(kInviteToggle, SwitchOn("invite_function_close"));
    tab(kSocialToggle, SwitchOn("social_function_close"));
    invite_.CalculateInviteListHeight();
    // Opening starts the list at its top; refreshUI passes false to keep the reader's place.
    initMessageUI(true);
    initSocialUI();
    invite_.initInviteUI();
    // Comes after the tabs are filled, so the Invite panel already has its content when the toggle
    // selects it.
    if (param_.type == 3)
        if (auto* toggle = Bind<engine::Toggle>(kInviteToggle)) toggle->set_isOn(true);
    // Paired with the removal in OnClose.
    DialogServices::GuideManagerAdd(kInviteGuideStep, Bind(kInviteToggle));
}

// A closed window takes no updates; the next OnData subscribes again and reads the list afresh.
void Window_EmailScript::OnClose() {
    EmailModel::Instance().UpDateData.Remove(onUpdate_);
    DialogServices::GuideManagerRemove(kInviteGuideStep);
    UIWindow::OnClose();
}

void Window_EmailScript::initData() {
    EmailModel& model = EmailModel::Instance();
    emailDatas_ = model.IsInit() ? model.GetSYValue() : std::vector<EmailDataPtr>{};
    // Newest first; being stable, the sort keeps mails of equal CreateTime in the model's order.
    // The comparison must stay strict, as >= would break the ordering the sort requires.
    std::stable_sort(emailDatas_.begin(), emailDatas_.end(),
                     [](const EmailDataPtr& a, const EmailDataPtr& b) { return a->CreateTime > b->CreateTime; });
}

void Window_EmailScript::initMessageUI(bool reset) {
    SetOn(Bind("Rect_Messages/Text_NoData"), emailDatas_.empty());
    if (!list_ || !list_->content()) return;
    const int count = static_cast<int>(emailDatas_.size());
    list_->LoopState = true;
    list_->MaxCount = count;
    list_->ChildSize = {998, 253};
    engine::SceneObject& content = list_->content()->gameObject();
    // Up to 7 mails get a row each; beyond that 9 rows are recycled, so 5 mails want 5 rows and
    // 200 want 9. Rows are added here but not removed, so a shrinking mailbox leaves spare ones.
    const int wanted = count > RowsWithoutRecycling ? MaxRows : count;
    for (int i = content.childCount(); i < wanted; ++i) NewRow(&content, EmailItemScript::TemplateName);
    // Set before InitScrollView, so that rows requested during the set-up are already filled by
    // this window.
    list_->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateEmailItemInfo(index, row); };
    list_->InitScrollView(reset ? 0 : list_->UpIndex(), true, reset);
}

// Called by the list for each row it places. An index without a mail hides the row, which covers
// spare rows after a refresh with fewer mails. Otherwise the row is filled first and shown after,
// and its expiry is judged by the time at this call.
void Window_EmailScript::UpdateEmailItemInfo(int index, engine::SceneObject* row) {
    if (!row) return;
    if (index < 0 || index >= static_cast<int>(emailDatas_.size())) {
        row->SetActive(false);
        return;
    }
    EmailItemScript::InitUI(row, emailDatas_[static_cast<std::size_t>(index)], NowMs());
    row->SetActive(true);
}

// The order matters: initMessageUI takes its row count from emailDatas_, which initData has just
// rebuilt.
void Window_EmailScript::refreshUI() {
    initData();
    initMessageUI(false);
}

void Window_EmailScript::initSocialUI() {
    engine::SceneObject* parent = Bind("Rect_Social");
    if (!parent) return;
    int i = 0;
    for (const auto& social : ConfGameSocial::array) {
        // Children already there are reused by position and new rows are made only past them, so
        // opening the window again does not pile up duplicates.
        engine::SceneObject* row = i < parent->childCount() ? &parent->transform().GetChild(i)->gameObject()
                                                            : NewRow(parent, kSocialRow);
        ++i;
        if (!row) continue;
        row->SetActive(true);
        SetText(In<engine::Text>(row, "Text_Info"), Text(social->btnName));
        if (auto* icon = In<engine::Image>(row, "Image_Icon"))
            icon->set_sprite(DialogServices::GetIconSprite(IconType::Setting, social->image));
        // The handler keeps its own copy of the link, while the player's id is read at the press,
        // not when the row is drawn.
        const std::string link = social->link;
        OnlyPress(row ? row->GetComponent<GameButton>() : nullptr, [link] { EmailLink::Open(link, PlayerModel::Instance().Uid); });
    }
}

// ---- one mail ----

void EmailWindowBase::ShowMail(const EmailDataPtr& mail) {
    if (!mail) return;
    // A mail already read sends nothing. The record stays at State 0 until the reply is applied,
    // so opening it again before then sends the request again.
    if (mail->State == 0) EmailModel::Instance().CSModifyMailStateMessage(mail->MailType, mail->MailId, kRead);
    SetText(Bind<engine::Text>("Image_Bg/Rect_Up/Text_Time"),
            TimeHelper::GetDateText3(TimeHelper::JavaLongTimeToDateTime(mail->CreateTime)));
    SetText(Bind<engine::Text>("Image_Bg/Rect_Up/Rect_Title/Text_Title"), mail->Title);
    SetText(Bind<engine::Text>("Image_Bg/Rect_Info/ScrollView/Viewport/Content/Text_Info"), mail->Content);
}

// Closes without waiting for the answer. The mail leaves the inbox when the model applies the
// reply; if the server refuses, it stays.
void EmailWindowBase::Delete() {
    if (mail_) EmailModel::Instance().CSModifyMailStateMessage(mail_->MailType, mail_->MailId, kDelete);
    Close();
}

bool EmailWindowBase::OpenLink(const std::string& link) { return EmailLink::Open(link, PlayerModel::Instance().Uid); }

// The handlers are bound before OnData has set mail_, so they read it at the press and test it for
// null.
void Window_NormalEmailScript::OnInit() {
    OnClick(Bind<GameButton>("Image_Bg/Rect_Up/GameButton_Close"), [this] { Close(); });
    OnClick(Bind<GameButton>("Image_Bg/Rect_Button/GameButton_Delete"), [this] { Delete(); });
    OnClick(Bind<GameButton>("Image_Bg/Rect_Button/GameButton_OK"), [this] { onHandleClickOK(); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Update"), [this] {
        if (mail_) OpenLink(mail_->UpdateUrl);
    });
}

// The parameter starts with a null record: if ReadParam fills in nothing, mail_ becomes null and
// OnOpen stops before showing a mail.
void Window_NormalEmailScript::OnData() {
    param::Window_NormalEmailScript p;
    ReadParam(p);
    mail_ = p.data;
}

void Window_NormalEmailScript::OnOpen() {
    UIWindow::OnOpen();
    if (!mail_) return;
    ShowMail(mail_);
    // onHandleClickOK makes the same choice; caption and action must agree, so change both
    // together. Url has the first claim on the OK button. With both links present, the separate
    // Update button carries the update link.
    const bool update = mail_->MailSubType == EmailData::UpdateMailSubType && !mail_->UpdateUrl.empty();
    const char* caption = mail_->Url.empty() ? (update ? "mail_main_panel_btn_003" : "UI_Window_HeroLevelUpResult_04")
                                             : "mail_main_panel_btn_001";
    SetOn(Bind("Image_Bg/GameButton_Update"), update && !mail_->Url.empty());
    SetText(Bind<engine::Text>("Image_Bg/Rect_Button/GameButton_OK/Text_OK"), Text(caption));
}

void Window_NormalEmailScript::onHandleClickOK() {
    if (!mail_) return;
    const bool update = mail_->MailSubType == EmailData::UpdateMailSubType && !mail_->UpdateUrl.empty();
    // With both links OK opens Url; an update mail with UpdateUrl alone opens that. On any other
    // subtype UpdateUrl is ignored, so an empty Url leaves the link empty and OK closes the
    // window. After opening a link the window stays.
    const std::string& link = update && mail_->Url.empty() ? mail_->UpdateUrl : mail_->Url;
    engine::EngineLog::Log("mail-----------" + link + "======type=====" + std::to_string(mail_->MailSubType));
    if (link.empty())
        Close();
    else
        OpenLink(link);
}

// Constructor and destructor are defined here, where the cell types are complete: the header
// merely declares them, and the unique_ptr members need the full types to delete their cells.
Window_AwardEmailScript::Window_AwardEmailScript() = default;
Window_AwardEmailScript::~Window_AwardEmailScript() = default;

void Window_AwardEmailScript::OnInit() {
    OnClick(Bind<GameButton>("Image_Bg/Rect_Up/GameButton_Close"), [this] { Close(); });
    OnClick(Bind<GameButton>("Image_Bg/Rect_Button/GameButton_Delete"), [this] { Delete(); });
    // Closes at once; the reward counts as claimed only when the reply reaches the model.
    OnClick(Bind<GameButton>("Image_Bg/Rect_Button/GameButton_Claim"), [this] {
        if (mail_) EmailModel::Instance().CSReceivingAwardsMessage(mail_->MailType, mail_->MailId);
        Close();
    });
    OnClick(Bind<GameButton>("Image_Bg/Rect_Button/GameButton_MoreInfo"), [this] {
        if (mail_) OpenLink(mail_->Url);
    });
    // Both buttons do the same; setButtonState shows one of them at most.
    for (const char* path : {"Image_Bg/GameButton_Update", "Image_Bg/Rect_Button/GameButton_Update"})
        OnClick(Bind<GameButton>(path), [this] {
            if (mail_) OpenLink(mail_->UpdateUrl);
        });
}

void Window_AwardEmailScript::OnData() {
    if (auto* claim = Bind<GameButton>("Image_Bg/Rect_Button/GameButton_Claim")) claim->SetMusicIndex(1);
    param::Window_AwardEmailScript p;
    ReadParam(p);
    mail_ = p.data;
    BuildRewards();
}

// Sorts the mail's reward rows into three lists for initAward to draw. A row is a run of numbers:
// kind, id, count, then extra values for kinds 3 and 4. The lists are emptied even for a null
// mail, so nothing of an earlier one remains.
void Window_AwardEmailScript::BuildRewards() {
    entries_.clear();
    heroes_.clear();
    troops_.clear();
    if (!mail_) return;
    for (const auto& row : mail_->Reward) {
        const auto& v = row.value();
        // A row too short for its kind names no reward: it is skipped, not read past its end.
        const auto need = [&](int n) { return v.size() >= n; };
        // Three values are the least any kind reads. {1, 5, 200} is complete, while {3, 5, 2}
        // passes here and is dropped in the hero case, which reads up to v[4].
        if (!need(3)) continue;
        const auto id = static_cast<std::int32_t>(v[1]);
        const std::int64_t n = v[2];
        switch (v[0]) {
            // One cell carries the whole count, so n goes in uncapped here, unlike heroes and
            // troops, which take a cell for each copy.
            case 1: entries_.emplace_back(id, n, QingQiuJiChuShuJu::Token); break;
            case 2: entries_.emplace_back(id, n, QingQiuJiChuShuJu::Item); break;
            case 3: {
                if (!need(5)) break;
                auto hero = std::make_shared<HeroData>();
                if (!hero->InitDataBySn(id, static_cast<std::int32_t>(v[3]), static_cast<std::int32_t>(v[4]))) {
                    Refused(*mail_, "hero", id);
                    break;
                }
                // The insert repeats one shared pointer, so all copies are the same HeroData
                // object; the list holds it as const because a change would show in each cell.
                heroes_.insert(heroes_.end(), static_cast<std::size_t>(Copies(*mail_, "hero", n)), hero);
                break;
            }
            case 4: {
                if (!need(4)) break;
                auto troop = std::make_shared<TroopData>();
                if (!troop->InitDataByListID(id, static_cast<std::int32_t>(v[3]))) {
                    Refused(*mail_, "troop", id);
                    break;
                }
                troops_.insert(troops_.end(), static_cast<std::size_t>(Copies(*mail_, "troop", n)), troop);
                break;
            }
            case 5: {
                const auto& photo = ConfHeadPhoto::Get(id);
                if (!photo) {
                    Refused(*mail_, "avatar part", id);
                    break;
                }
                const int set = photo->type == 1   ? QingQiuJiChuShuJu::HeadBgIcon
                                : photo->type == 2 ? QingQiuJiChuShuJu::HeroPhoto
                                : photo->type == 3 ? QingQiuJiChuShuJu::HeadPinIcon
                                                   : 0;
                // A type outside 1 to 3 leaves set at 0 and is dropped without a log line, unlike
                // an id the table lacks.
                if (set) entries_.emplace_back(id, n, set);
                break;
            }
            default: break;
        }
    }
}

void Window_AwardEmailScript::OnOpen() {
    UIWindow::OnOpen();
    // Also guards initAward and setButtonState, which read mail_ without a test of their own.
    if (!mail_) return;
    ShowMail(mail_);
    initAward();
    setButtonState();
}

void Window_AwardEmailScript::initAward() {
    // The old cells are let go first, so none is left pointing at a scene object destroyed below.
    items_.clear();
    heroCells_.clear();
    engine::SceneObject* content = Bind("Image_Bg/Rect_Award/ScrollViewLoop_Award/Viewport/Content");
    if (!content) return;
    // Runs from the last child down, so removing one does not shift those still to come.
    for (int i = content->childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(&content->transform().GetChild(i)->gameObject());
    for (const auto& entry : entries_) {
        auto cell = ItemForBattleResultScript::GetItemForBattleResult(content);
        if (!cell) continue;
        cell->InitUI(entry, true);
        cell->StartAnimation();
        cell->Show(true);
        items_.push_back(std::move(cell));
    }
    // One cell type serves both kinds: of the two pointers, the calls below set one and leave the
    // other null.
    const auto add = [&](std::shared_ptr<const HeroData> hero, std::shared_ptr<const TroopData> troop) {
        auto cell = HeroOrTroopForBattleResult::GetheroOrTroopForBag(content);
        if (!cell) return;
        cell->InitUI(std::move(hero), std::move(troop), true);
        cell->StartAnimation();
        cell->Show(true);
        heroCells_.push_back(std::move(cell));
    };
    for (const auto& hero : heroes_) add(hero, nullptr);
    for (const auto& troop : troops_) add(nullptr, troop);
    // Grays the icons of a reward already claimed. GrayMaterial is called only when installed;
    // otherwise, and for an unclaimed reward, gray is null and that null is set on the icons.
    const engine::MaterialPtr gray = mail_->IsGetReward && GameButton::GrayMaterial.IsInstalled() ? GameButton::GrayMaterial() : nullptr;
    const auto tint = [&](engine::SceneObject* root) {
        if (auto* icon = In<engine::Graphic>(root, "Image_ItemIcon")) icon->set_material(gray);
    };
    for (const auto& c : items_) tint(c->Root());
    for (const auto& c : heroCells_) tint(c->Root());
}

// Url alone shows MoreInfo, an update link alone shows the Update button in the lower row, and
// both together show MoreInfo and the other Update button. Delete and Claim exclude each other, so
// a reward mail offers Delete only once it is claimed.
void Window_AwardEmailScript::setButtonState() {
    const bool update = mail_->MailSubType == EmailData::UpdateMailSubType && !mail_->UpdateUrl.empty();
    const bool url = !mail_->Url.empty();
    SetOn(Bind("Image_Bg/GameButton_Update"), update && url);
    SetOn(Bind("Image_Bg/Rect_Button/GameButton_Update"), update && !url);
    SetOn(Bind("Image_Bg/Rect_Button/GameButton_MoreInfo"), url);
    SetOn(Bind("Image_Bg/Rect_Button/GameButton_Delete"), mail_->IsGetReward);
    SetOn(Bind("Image_Bg/Rect_Button/GameButton_Claim"), !mail_->IsGetReward);
}
