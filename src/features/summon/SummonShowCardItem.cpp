/*
 * Carries one result card through its life: InitData resets a reused card, fills in the hero or
 * troop and starts the deal coroutine, a tap or timed call reaches ClickCard, and PlayerFanCard
 * turns the card over. The element in relation picks the face node that the portrait, name and
 * star groups are moved under, while star picks the effects, the sound and whether an opening clip
 * precedes the turn. If the window has called ShowBackBtn by the time the turn finishes, endShow
 * swaps the window's buttons. Coroutines and delayed clicks act on the card's shared state, so
 * InitData stops old coroutines before refilling it, and Hide cancels both.
 */
#include "features/summon/SummonShowCardItem.h"

#include <algorithm>
#include <any>

#include "assets/managers/IconType.h"
#include "assets/media/SoundManager.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "features/viewparts/ViewElements.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/RewardView.h"
#include "features/summon/SummonViews.h"
#include "features/summon/Window_SummonShow.h"
#include "features/teams/EditTeamModes.h"
#include "state/HeroWindowParams.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/JumpManager.h"
#include "ui/UITwoManager.h"

namespace {

constexpr int kHeroAlbum = 1203;
constexpr int kEndGuideSteps[] = {90025, 40005, 220007};
constexpr int kPortraitGuideSteps[] = {90026, 40006, 220008};
// Maps a dealing position to a card index, and DealOrder searches it the other way: index 7 stands
// at position 2, so that card is dealt third.
constexpr std::array<int, 10> kTenOrder{0, 2, 7, 1, 6, 9, 3, 4, 8, 5};
// Stands in for a clip's length when the card has no animation or lacks that clip, so the waits
// and the deal movement still take time.
constexpr float kDefaultClip = 0.5f;

// Anchored positions by card index: the top card, down the left column, the bottom card, up the
// right column, then two in the middle. The sign of x also chooses the dealing clip in InitData.
const std::array<engine::Vector2, 10> kTen{{{0, 650}, {-290, 440}, {-290, 30}, {-290, -390}, {0, -575},
                                            {290, -390}, {290, 30}, {290, 440}, {0, 243}, {0, -170}}};
// Four cards go down the left, four up the right and three down the middle. Index 10 is the lowest
// middle card.
const std::array<engine::Vector2, 11> kEleven{{{-300, 650}, {-300, 270}, {-300, -110}, {-300, -490}, {300, -490}, {300, -110},
                                               {300, 270}, {300, 650}, {0, 490}, {0, 80}, {0, -330}}};

void PlaySound(int id) {
    if (SoundManager* sound = SoundManager::Instance(); sound && id > 0) sound->PlaySound(id);
}

template <class T>
T* On(engine::SceneObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

// Taking the array by reference keeps its length for std::end. The result is false outside the
// guide, whatever step id is stored.
bool GuideAt(const int (&steps)[3]) {
    if (!HudSources::IsGuide()) return false;
    const int step = HudSources::GuideId();
    return std::find(std::begin(steps), std::end(steps), step) != std::end(steps);
}

}  // namespace

// The index checks keep the array reads in range. Any other count, or an index outside its table,
// falls through to the single-card place at scale 1.3.
SummonShowCardItem::Place SummonShowCardItem::PlaceOf(int count, int index) {
    if (count == 2) return {1.0f, index == 0 ? engine::Vector2{0, 410} : engine::Vector2{0, -240}};
    if (count == 10 && index >= 0 && index < 10) return {0.7f, kTen[static_cast<std::size_t>(index)]};
    if (count == 11 && index >= 0 && index < 11) return {0.65f, kEleven[static_cast<std::size_t>(index)]};
    return {1.3f, {0, 50}};
}

// Returns a position, not a card index: index 5 gives 9, the last of ten. The eleventh card is
// absent from the ten-card table, so it is answered first and follows all of them at position 10.
int SummonShowCardItem::DealOrder(int count, int index) {
    if (count == 11 && index == 10) return 10;
    const auto it = std::find(kTenOrder.begin(), kTenOrder.end(), index);
    return it == kTenOrder.end() ? -1 : static_cast<int>(it - kTenOrder.begin());
}

SummonShowCardItem::ElementColours SummonShowCardItem::EftColors(int relation) {
    switch (relation) {
        case 1: return {"#FF2D25", "#FF5B51", "#FF7777"};
        case 2: return {"#8FF35B", "#95FF53", "#AFFF77"};
        case 3: return {"#2589FF", "#52A5FF", "#78C5FF"};
        case 4: return {"#B825FF", "#B151FF", "#C178FF"};
        default: return {"#FFBE25", "#FFD052", "#FFD478"};
    }
}

// The frame, weapon and weapon-spark particles take the element's colours. A group's entries end
// at the first child without a particle system; a group the card lacks is skipped. A two-colour
// start keeps its upper colour.
void SummonShowCardItem::SetEftColor() {
    // The colours are in the same order as the group names below, so one index g serves both;
    // changing one order means changing the other.
    const ElementColours colours = EftColors(relation);
    const char* groups[] = {"kuang1s", "wuqis", "wuqi_lizis"};
    for (std::size_t g = 0; g < 3; ++g) {
        engine::SceneObject* group = part(groups[g]);
        if (!group) continue;
        const engine::Color colour = CommonUtil::GetColorFromHtml(colours[g]);
        for (int i = 0; i < group->transform().childCount(); ++i) {
            auto* particles = group->transform().GetChild(i)->gameObject().GetComponent<engine::ParticleSystem>();
            if (!particles) break;
            if (particles->startColorMode == engine::ParticleSystem::ColorMode::TwoColors)
                particles->startColorMin = colour;
            else
                particles->startColor = colour;
        }
    }
}

int SummonShowCardItem::TurnSound(int star) {
    switch (star) {
        case 1:
        case 2: return 2032;
        case 3: return 2033;
        case 4: return 2034;
        case 5: return 2035;
        default: return 0;
    }
}

// A single name is looked for anywhere in the card: the effect, portrait, name and star groups
// move under the face of the element shown, and a reused card finds them under its last face.
engine::SceneObject* SummonShowCardItem::part(std::string_view path) const {
    engine::Transform* found = gameObject().transform().FindDescendant(path);
    return found ? &found->gameObject() : nullptr;
}

// Clamping keeps the path on one of the five faces. A card with neither row has relation 0 and
// therefore uses Face1.
engine::SceneObject* SummonShowCardItem::face() const { return part("Showcards/Face" + std::to_string(std::clamp(relation, 1, 5))); }

// The argument indexes kClipNames and isn't range-checked, so it must be 0 to 5.
float SummonShowCardItem::clipLength(int clip) const {
    auto* animation = gameObject().GetComponent<engine::Animation>();
    const auto named = animation ? animation->GetClip(kClipNames[static_cast<std::size_t>(clip)]) : nullptr;
    return named ? named->length : kDefaultClip;
}

// Asks about the whole animation component, so a dealing clip blocks taps just as a turning clip
// does.
bool SummonShowCardItem::clipPlaying() const {
    auto* animation = gameObject().GetComponent<engine::Animation>();
    return animation && animation->isPlaying();
}

// The clip is remembered even if there is no animation to play it, because AutoClickCard spaces
// its delays by currentClip.
void SummonShowCardItem::play(int clip) {
    currentClip = clip;
    if (auto* animation = gameObject().GetComponent<engine::Animation>()) animation->Play(kClipNames[static_cast<std::size_t>(clip)]);
}

void SummonShowCardItem::InitData(Window_SummonShow* window, ConfHero::RowPtr hero, ConfTroops::RowPtr troop, int index, int cards) {
    // A deal or turn left running from an earlier show would go on moving the card and switching
    // its parts while they are being refilled.
    StopAllCoroutines();
    isClickCarded = false;
    gameObject().SetActive(true);
    // The step ids registered here and on the portrait are the ones Hide removes, so both places
    // must keep using the same two lists.
    for (int step : kEndGuideSteps) DialogServices::GuideManagerAdd(step, &gameObject());
    for (int step : kPortraitGuideSteps) DialogServices::GuideManagerAdd(step, part("LihuiParent"));
    mWindow_SummonShow = window;
    mconfHero = std::move(hero);
    mconfTroop = std::move(troop);
    isinit = true;
    // The hero row wins if both rows are given. With neither, star and relation become 0, which
    // means no turn sound and the fallback face.
    ishero = mconfHero != nullptr;
    count = cards;
    // The card that completes the turning ends the show, whichever it is and however many cards
    // the show has: the window marks it when the last turn begins.
    misend = false;
    mindex = index;
    star = ishero ? mconfHero->star : mconfTroop ? mconfTroop->star : 0;
    relation = ishero ? mconfHero->relation : mconfTroop ? mconfTroop->relation : 0;

    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect) rect->SetAnchoredPosition(startPosition);
    // All five are hidden because a reused card may last have shown another element. IsShow reads
    // the face's active state, so this also makes the card count as face down.
    for (int e = 1; e <= 5; ++e) hero_view::Show(part("Showcards/Face" + std::to_string(e)), false);
    // PlayerFanCard leaves the back transparent and hidden, so both have to be undone before the
    // card is dealt again.
    if (auto* back = hero_view::Find<engine::Image>(&gameObject(), "kabeiBut")) back->set_color(engine::Color::white());
    hero_view::Show(part("kabeiBut"), true);
    if (auto* button = On<GameButton>(part("kabeiBut"))) {
        // Without clearing first, a card initialised twice would run its handler twice for one
        // tap. The back answers only while the card is face down, and the portrait below only
        // while it is face up.
        button->onEnableClick().RemoveAllListeners();
        button->onEnableClick().AddListener(engine::UIEvent<>::Handler([this] {
            if (isinit && !IsShow()) ClickCard();
        }));
    }
    if (auto* portrait = On<GameButton>(part("LihuiParent"))) {
        portrait->onEnableClick().RemoveAllListeners();
        portrait->onEnableClick().AddListener(engine::UIEvent<>::Handler([this] {
            if (IsShow()) showInfo();
        }));
    }
    // Star grade effects: one face and back effect per grade, the extra back effect from four stars.
    // The face effects turn with the face, from where they stand.
    engine::SceneObject* face = this->face();
    if (engine::SceneObject* effects = part("kamian"); effects && face) {
        effects->transform().SetParent(&face->transform(), true);
        effects->transform().SetLocalRotation(engine::Quaternion::identity());
        // The effects lie over the portrait: they take no tap, so the portrait's tap reaches it.
        engine::CanvasGroup* group = effects->GetComponent<engine::CanvasGroup>();
        if (!group) group = effects->AddComponent<engine::CanvasGroup>();
        group->blocksRaycasts = false;
    }
    // One and two stars share grade 0; three, four and five stars give 1, 2 and 3, which name the
    // children k1, k2 and k3.
    const int grade = star <= 2 ? 0 : star - 2;
    hero_view::ShowFirst(part("kamian"), 0);
    hero_view::Show(summon_view::Child(part("kamian"), "k" + std::to_string(grade)), true);
    hero_view::ShowFirst(part("kabei"), 0);
    hero_view::Show(summon_view::Child(part("kabei"), "k" + std::to_string(grade)), true);
    hero_view::ShowFirst(part("kabei1"), 0);
    // The extra back effect counts from four stars: 4 gives k0 and 5 gives k1.
    if (star > 3) hero_view::Show(summon_view::Child(part("kabei1"), "k" + std::to_string(star - 4)), true);
    // The grade's children are chosen now, but their parents stay hidden until PlayerFanCard
    // reveals them at the right moment of the turn.
    hero_view::Show(part("kabei"), false);
    hero_view::Show(part("kabei1"), false);
    hero_view::Show(part("kamian"), false);
    hero_view::Show(part("LihuiParent"), false);
    SetEftColor();
    if (face) {
        for (const char* group : {"LihuiParent", "NameParent", "StartsParent"}) {
            engine::SceneObject* g = part(group);
            if (!g) continue;
            // Passing false keeps the group's local placement, so it sits in the new face as it
            // sat in the old one. The effects above pass true and keep their world placement
            // instead.
            g->transform().SetParent(&face->transform(), false);
            g->transform().SetLocalRotation(engine::Quaternion::identity());
            // The portrait goes to a fixed early slot, while the name and then the stars are moved
            // to the end, so both come after it among the face's children.
            if (group == std::string_view("LihuiParent"))
                g->transform().SetSiblingIndex(1);
            else
                g->transform().SetAsLastSibling();
        }
    }

    // Texts and portrait.
    engine::SceneObject* holder = face ? face : &gameObject();
    // Only heroes have a title. For a troop it stays empty, which hides the description line and
    // sets the name at height 4 instead of 15.
    const std::string title = ishero ? summon_view::Lang(mconfHero->heroTitle) : std::string();
    auto* name = hero_view::Find<engine::Text>(holder, "NameParent/HeroName");
    hero_view::SetText(name, summon_view::Lang(ishero ? mconfHero->name : mconfTroop ? mconfTroop->name : std::string()));
    auto* description = hero_view::Find<engine::Text>(holder, "NameParent/HeroDescription");
    hero_view::Show(description, !title.empty());
    hero_view::SetText(description, title);
    if (auto* nameRect = name ? name->gameObject().GetComponent<engine::RectTransform>() : nullptr)
        nameRect->SetAnchoredPosition({0.0f, title.empty() ? 4.0f : 15.0f});
    hero_view::ShowFirst(summon_view::Child(holder, "StartsParent"), star);
    hero_view::Show(summon_view::Child(holder, "LihuiParent/HeroGroup"), ishero);
    hero_view::Show(summon_view::Child(holder, "LihuiParent/TroopGroup"), !ishero);
    if (ishero) {
        engine::SceneObject* icon = summon_view::Child(holder, "LihuiParent/HeroGroup/HeroIcon");
        hero_view::SetIcon(icon, IconType::HeroPainting, mconfHero->paintingName);
        // The native size is taken only once the image has an override sprite; the row's own scale
        // and offset are applied afterwards in either case.
        if (auto* image = On<engine::Image>(icon); image && image->overrideSprite()) image->SetNativeSize();
        if (icon) {
            icon->transform().SetLocalScale({mconfHero->smallpaintingSize, mconfHero->smallpaintingSize, 1.0f});
            icon->transform().SetLocalPosition({mconfHero->smallpaintingPosX, mconfHero->smallpaintingPosY, 0.0f});
        }
    } else if (mconfTroop) {
        if (engine::SceneObject* group = summon_view::Child(holder, "LihuiParent/TroopGroup"))
            for (int i = 0; i < group->transform().childCount(); ++i)
                hero_view::SetIcon(&group->transform().GetChild(i)->gameObject(), IconType::TroopsIcon, mconfTroop->card);
    }
    // The name stays hidden while the card waits for its turn to be dealt; deal shows it as the
    // movement starts.
    hero_view::Show(summon_view::Child(holder, "NameParent"), false);

    // Layout and dealing.
    const int laidOut = layoutCount > 0 ? layoutCount : cards;
    // The place follows the layout's count rather than the cards left. With layoutCount 10 and
    // eight cards, each still uses its ten-card spot at scale 0.7.
    const Place place = PlaceOf(laidOut, index);
    gameObject().transform().SetLocalScale({place.scale, place.scale, 1.0f});
    target_ = place.position;
    if (cards == 1) {
        currentClip = 1;
        StartCoroutine(deal(0.0f, clipLength(1), false));
        return;
    }
    if (cards == 2) {
        const float length = clipLength(2);
        // The second card starts when half the clip has passed: with a clip of 1 second, index 0
        // waits 0 and index 1 waits 0.5 seconds.
        StartCoroutine(deal(index * 0.5f * length, length, false));
        return;
    }
    // Cards right of the centre use clip 3 and those left of it clip 4. Middle cards alternate by
    // index, so in the ten-card layout index 8 takes clip 4 and index 9 clip 3.
    const int clip = place.position.x > 0 ? 3 : place.position.x < 0 ? 4 : (index % 2 == 1 ? 3 : 4);
    const float length = clipLength(clip);
    const int p = DealOrder(laidOut, index);
    currentClip = clip;
    // Each position starts a tenth of a clip after the one before: with a 1-second clip, index 7
    // at position 2 waits 0.2 seconds. The card in the last position, 9 or 10, is the one that
    // brings up the auto-click button.
    StartCoroutine(deal(p < 0 ? 0.0f : p * 0.1f * length, length, p == (laidOut == 11 ? 10 : 9)));
}

// Plays the loading clip and moves the card in a straight line from startPosition to target_ over
// `duration`, after waiting its share of the stagger.
engine::Routine SummonShowCardItem::deal(float wait, float duration, bool showsAutoClick) {
    if (wait > 0.0f) co_await engine::WaitForSeconds{wait};
    if (count == 2 && mindex == 1) PlaySound(2036);
    play(count == 1 ? 2 : currentClip);
    // play has just stored clip 2; setting 1 again makes a later AutoClickCard measure its delay
    // by the turning clip.
    if (count == 1) currentClip = 1;
    hero_view::Show(part("NameParent"), true);
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    for (float t = 0.0f; rect && t < duration;) {
        // A zero wait hands control back until the next update, so the loop moves the card once
        // per frame. The cap on k stops a long frame from carrying it past the target.
        co_await engine::WaitForSeconds{0.0f};
        t += engine::Time::deltaTime();
        const float k = std::min(1.0f, t / duration);
        rect->SetAnchoredPosition({startPosition.x + (target_.x - startPosition.x) * k, startPosition.y + (target_.y - startPosition.y) * k});
    }
    // Sets the exact end position, also when the loop never ran because the duration was zero.
    if (rect) rect->SetAnchoredPosition(target_);
    // The guide moves on only after a lone card has arrived, not when its deal begins.
    if (count == 1 && (HudSources::GuideId() == 90024 || HudSources::GuideId() == 40004)) JumpManager::Models().GuideManagerNext();
    if (showsAutoClick) {
        co_await engine::WaitForSeconds{duration};
        if (mWindow_SummonShow) hero_view::Show(mWindow_SummonShow->GetAutoClickButton(), true);
    }
}

// Becomes true halfway through the turn, when PlayerFanCard activates the face. Code that needs
// the turn to be finished must also check clipPlaying, as showInfo does.
bool SummonShowCardItem::IsShow() const {
    engine::SceneObject* face = this->face();
    return face && face->activeInHierarchy() && gameObject().activeInHierarchy();
}

void SummonShowCardItem::ClickCard() {
    // A card turns once per InitData. A tap during a clip is dropped without setting the flag, so
    // a later tap still works.
    if (isClickCarded || clipPlaying()) return;
    isClickCarded = true;
    // The window hears of the turn before it starts, which lets it call ShowBackBtn before
    // PlayerFanCard reads misend at the end.
    if (mWindow_SummonShow) mWindow_SummonShow->SelectOneCard(mindex);
    StartCoroutine(PlayerFanCard());
    PlaySound(TurnSound(star));
}

void SummonShowCardItem::AutoClickCard(int k) {
    // Spaces the turns by half a clip: with a 1-second clip, k = 3 turns the card after 1.5
    // seconds.
    Invoke("ClickCard", k * 0.5f * clipLength(currentClip), [this] { ClickCard(); });
}

void SummonShowCardItem::AutoClickQuick() {
    // The delayed click is dropped because this call replaces it.
    CancelInvoke("ClickCard");
    ClickCard();
}

engine::Routine SummonShowCardItem::PlayerFanCard() {
    // Four and five stars play an opening clip before the turn; lower stars go straight to it.
    if (star >= 4) {
        hero_view::Show(part("kabei"), true);
        play(5);
        const float length = clipLength(5);
        if (star == 4) {
            co_await engine::WaitForSeconds{0.7f};
            hero_view::Show(part("kabei1"), true);
            // Waits for the rest of the clip: with a length of 2 seconds, 0.7 and then 1.3. The
            // floor at 0 covers a clip shorter than 0.7, such as the 0.5 fallback.
            co_await engine::WaitForSeconds{std::max(0.0f, length - 0.7f)};
        } else {
            co_await engine::WaitForSeconds{0.3f};
            hero_view::Show(part("kabei1"), true);
            co_await engine::WaitForSeconds{0.158335f};
            if (mWindow_SummonShow) mWindow_SummonShow->Shake(1.7f, 30.0f);
            co_await engine::WaitForSeconds{std::max(0.0f, length - 0.91667f)};
        }
    }
    // The first clip turns the back to its edge, the second the face from its edge to the front;
    // each half ends on its clip's last pose, whatever frame the clip stopped on.
    play(0);
    engine::SceneObject* back = part("kabeiBut");
    if (back) back->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    hero_view::Show(part("kabei"), true);
    co_await engine::WaitForSeconds{clipLength(0)};
    // The face effect is for three stars and up. It is a child of the face, so it isn't seen until
    // the face itself is shown below.
    hero_view::Show(part("kamian"), star > 2);
    hero_view::Show(part("kabei"), false);
    if (auto* image = On<engine::Image>(back)) image->set_color(engine::Color::clear());
    if (back) back->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // The back has turned away: its mark would still take the taps meant for the portrait.
    hero_view::Show(back, false);
    engine::SceneObject* face = this->face();
    // From here IsShow is true, so the portrait's handler accepts taps, though showInfo still
    // refuses them until the clip stops.
    hero_view::Show(face, true);
    hero_view::Show(part("LihuiParent"), true);
    play(1);
    co_await engine::WaitForSeconds{clipLength(1)};
    if (face) face->transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    // Read only after the second half has finished, so the closing buttons don't appear while the
    // last card is still turning.
    if (misend) endShow();
}

void SummonShowCardItem::endShow() {
    Window_SummonShow* window = mWindow_SummonShow;
    if (!window) return;
    // At these guide steps the guide leads the player on, so the back button stays hidden and the
    // offer of another ten is skipped.
    if (GuideAt(kEndGuideSteps)) {
        hero_view::Show(window->GetBackButton(), false);
        JumpManager::Models().GuideManagerNext();
    } else {
        hero_view::Show(window->GetBackButton(), true);
        // The layout's count matters as well: a ten-card draw reduced to eight cards by dropped
        // repeats still has layoutCount 10 and offers another ten.
        window->ShowContinueTenSummonBtn(count == 10 || count == 11 || layoutCount == 10 || layoutCount == 11);
    }
    hero_view::Show(window->GetAutoClickButton(), false);
    hero_view::Show(window->GetAutoClickQuick(), false);
    window->ShowMonthNum();
}

void SummonShowCardItem::showInfo() {
    if (clipPlaying()) return;
    if (ishero) {
        WindowParams::HeroAlbumInfo album;
        album.HeroData = mconfHero;
        album.OpenHeroAlbumInfoType = OpenHeroAlbumInfoType::FromSummonShow;
        UITwoManager::ShowWindow(kHeroAlbum, std::any(std::move(album)));
    } else if (mconfTroop) {
        reward_view::ShowTroopInfo(mconfTroop->sn, mconfTroop->maxLevel, static_cast<int>(OpenTroopInfoType::FromSummon));
    }
}

// Does nothing on a card that isn't initialised, so a second call is harmless. isClickCarded is
// left alone, so turnStarted keeps its answer until the next InitData.
void SummonShowCardItem::Hide() {
    if (!isinit) return;
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(startPosition);
    gameObject().SetActive(false);
    isinit = misend = false;
    mconfHero.reset();
    mconfTroop.reset();
    for (const char* path : {"kabeiBut", "LihuiParent"})
        if (auto* button = On<GameButton>(part(path))) button->onEnableClick().RemoveAllListeners();
    // Stopped before the rotations are reset, since a clip still playing could turn the back or
    // the face again.
    if (auto* animation = gameObject().GetComponent<engine::Animation>()) animation->Stop();
    if (auto* back = On<engine::Image>(part("kabeiBut"))) back->set_color(engine::Color::white());
    // Hide leaves relation unchanged, so face() still finds the face that was turned.
    for (engine::SceneObject* turned : {part("kabeiBut"), face()})
        if (turned) turned->transform().SetLocalRotation(engine::Quaternion::identity());
    // A delayed click or a resumed coroutine would otherwise act on a hidden card whose rows have
    // been released.
    CancelInvoke();
    StopAllCoroutines();
    for (int step : kEndGuideSteps) DialogServices::GuideManagerRemove(step);
    for (int step : kPortraitGuideSteps) DialogServices::GuideManagerRemove(step);
}
