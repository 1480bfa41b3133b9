/*
 * Draws one cell of a talent tree and the lines that join it to the previous row. SetData looks up
 * the cell's grid row and calls ShowInfo, which works out three flags: learned, prerequisite met,
 * and paired cell learned. SetPos has to run before SetLine, because the lines are placed at the
 * cell's position; their state comes from the flags. After a change RefreshShow recomputes the
 * flags and updates the lines, and OnClick hands the same flags to the tip.
 */
#include "features/heroes/TalentItem.h"

#include <algorithm>
#include <string>

#include "assets/managers/AssetItemManager.h"
#include "config/tables/ConfTalent.h"
#include "config/tables/ConfTalentGrid.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "features/viewparts/ViewElements.h"
#include "features/heroes/TalentTreeLogic.h"
#include "engine/EngineLog.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/ViewTemplateLoader.h"

namespace {
const engine::Color kLocked{0.61f, 0.61f, 0.61f, 1};

// A copy of a row template under `parent`, at its origin and unit scale, carrying component C.
template <class C>
C* Make(engine::SceneObject* parent, const char* templateName) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(templateName));
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    root->transform().SetLocalPosition({0, 0, 0});
    root->transform().SetLocalScale({1, 1, 1});
    C* item = root->GetComponent<C>();
    return item ? item : root->AddComponent<C>();
}

engine::SpritePtr TalentSprite(const std::string& name) {
    return AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(IconType::Talent, name);
}
}  // namespace

// ---- TalentLineItem ----

TalentLineItem* TalentLineItem::GetItem(engine::SceneObject* parent) {
    TalentLineItem* line = Make<TalentLineItem>(parent, TemplateName);
    if (line) line->Init();
    return line;
}

void TalentLineItem::Init() {
    lineImage = hero_view::Find<engine::Image>(&gameObject(), "Line");
    lineBgGo = hero_view::Find(&gameObject(), "Line/Bg");
}

void TalentLineItem::SetData(engine::Vector3 localPos, int nodePos, int lastNode) {
    transform().SetLocalPosition(localPos);
    // Columns are 1 left, 2 right and 0 centre. The same column gives angle 0; otherwise a side
    // cell leans by its own side and a centre cell by its target: cell 2 to 0 is 45, cell 0 to 2
    // is -45.
    if (nodePos == lastNode) angle = 0;
    else if (nodePos == 2) angle = 45;
    else if (nodePos == 1) angle = -45;
    else if (lastNode == 2) angle = -45;
    else if (lastNode == 1) angle = 45;
    else angle = 0;
    if (engine::Image* image = lineImage.get()) image->transform().SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
}

void TalentLineItem::SetLineState(bool isActive, bool mutexIsActive, bool preIsActive) {
    // A lit line needs both ends learned; an open one has its prerequisite learned while the cell
    // itself is not, and no learned pair blocks it.
    const bool lit = isActive && preIsActive;
    hero_view::Show(lineBgGo.get(), lit);
    engine::Image* image = lineImage.get();
    const bool open = !lit && preIsActive && !mutexIsActive;
    // The angle picks the locked sprite, so SetData must come before this.
    sprite = lit ? "Ui_Talent_frame_006" : open ? "Ui_Talent_frame_005" : angle != 0 ? "Ui_Talent_frame_004" : "Ui_Talent_frame_003";
    if (!image) return;
    image->set_sprite(TalentSprite(sprite));
    // The mirroring and sizing below are for locked lines alone; lit and open ones keep the scale
    // and size they have.
    if (lit || open) return;
    engine::Vector3 scale = image->transform().localScale();
    scale.x = angle < 0 ? -1.0f : 1.0f;
    image->transform().SetLocalScale(scale);
    image->SetNativeSize();
    // Set after SetNativeSize, which would otherwise put the sprite's own height back over 400.
    if (auto* rect = image->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({rect->sizeDelta().x, 400});
}

// ---- TalentItem ----

std::int32_t TalentItem::GridId(int treeId, int row, int column) {
    return ConfTalentGrid::CellKey(treeId, row, column).value_or(0);
}

TalentItem* TalentItem::GetHeroItem(engine::SceneObject* parent) {
    TalentItem* item = Make<TalentItem>(parent, TemplateName);
    if (item) item->Init();
    return item;
}

void TalentItem::Init() {
    engine::SceneObject* root = &gameObject();
    buttonImage = hero_view::Find<engine::Image>(root, "GameButton");
    imageLight = hero_view::Find(root, "ImageLight");
    iconImage = hero_view::Find<engine::Image>(root, "GameButton/Icon");
    addText = hero_view::Find<engine::Text>(root, "GameButton/Text");
    eftGo = hero_view::Find(root, "effect_ui_talent_lvup");
    // clickBound_ keeps a repeated Init from adding a second listener, which would run OnClick
    // twice per tap.
    if (auto* button = hero_view::Find<GameButton>(root, "GameButton"); button && !clickBound_) {
        button->onEnableClick().AddListener([this] { OnClick(); });
        clickBound_ = true;
    }
}

void TalentItem::SetData(TalentTreeLogic* logic, int tree, int rowNumber, int column, int previousCount) {
    talentTreeLogic = logic;
    treeId = tree;
    row = rowNumber;
    nodePos = column;
    lastNodeCount = previousCount;
    // The lookup takes no arguments, so tree, row and column have to be stored before it.
    grid_ = ConfTalentGrid::Get(TalentGridId());
    ShowInfo();
}

std::vector<int> TalentItem::learnedCells() const {
    return talentTreeLogic ? talentTreeLogic->learnedCells() : std::vector<int>{};
}

// Whether the first or second prerequisite is learned; false without a grid row.
bool TalentItem::requireLearned(int which) const {
    if (!grid_) return false;
    return ConfTalentGrid::IsLearned(which == 1 ? grid_->requirePosId1 : grid_->requirePosId2, learnedCells());
}

void TalentItem::ShowInfo() {
    // Hides the effect left from an earlier learn, so RefreshShow can turn it on only after this
    // call.
    HideEffect();
    if (!grid_) {
        engine::EngineLog::Error(engine::Format("天赋没找到,TalentGridId =={0}", TalentGridId()));
        return;
    }
    confTalent = ConfTalent::Get(grid_->relatedTalentId);
    // One list serves all three flags, so they describe the same moment.
    const std::vector<int> cells = learnedCells();
    const std::optional<int> pair = grid_->PairKey();
    isActive = ConfTalentGrid::IsLearned(grid_->sn, cells);
    preIsActive = grid_->PrerequisiteMet(cells);
    mutexIsActive = pair && ConfTalentGrid::IsLearned(*pair, cells);
    hero_view::Show(imageLight.get(), isActive);
    hero_view::Show(addText.get(), isActive);
    const engine::Color look = grid_->DrawnBright(cells) ? engine::Color::white() : kLocked;
    if (engine::Image* frame = buttonImage.get()) {
        frame->set_sprite(TalentSprite(isActive ? "Ui_Talent_frame_001" : "Ui_Talent_frame_002"));
        frame->set_color(look);
    }
    if (engine::Image* icon = iconImage.get()) icon->set_color(look);
    // By now the flags, frame and tint are set; a missing talent leaves only the icon picture and
    // the text as they were.
    if (!confTalent) {
        engine::EngineLog::Error(engine::Format("天赋没找到,TalentGridId =={0}", TalentGridId()));
        return;
    }
    auto& icons = AssetItemManager_IconObjectDictionary::Instance();
    const std::string iconName(confTalent->icon);
    // Icons not found in the talent set are looked for in the public one.
    engine::SpritePtr sprite = icons.GetIconSprite1(IconType::Talent, iconName);
    if (!sprite) sprite = icons.GetIconSprite(IconType::Public, iconName);
    if (engine::Image* icon = iconImage.get()) icon->set_sprite(sprite);
    hero_view::SetText(addText.get(), "+" + LanguageManager::Instance().GetLanguageText(std::string(confTalent->description2)));
}

void TalentItem::RefreshShow(std::int32_t learnTalentId) {
    ShowInfo();
    // Another cell's id, or a cell still not learned, leaves the effect hidden.
    if (isActive && TalentGridId() == learnTalentId) hero_view::Show(eftGo.get(), true);
    if (TalentLineItem* line = lineItem1.get()) line->SetLineState(isActive, mutexIsActive, requireLearned(1));
    if (TalentLineItem* line = lineItem2.get()) line->SetLineState(isActive, mutexIsActive, requireLearned(2));
}

void TalentItem::SetPos(float height) {
    const float x = nodePos == 1 ? -290.0f : nodePos == 2 ? 290.0f : 0.0f;
    transform().SetLocalPosition({x, -height, 0});
}

void TalentItem::SetLine(engine::SceneObject* lineContainer) {
    // No cells in the previous row means nothing to join.
    if (lastNodeCount == 0) return;
    const engine::Vector3 p = transform().localPosition();
    auto line = [&](int target, bool pre) {
        TalentLineItem* item = TalentLineItem::GetItem(lineContainer);
        if (!item) return item;
        item->SetData(p, nodePos, target);
        item->SetLineState(isActive, mutexIsActive, pre);
        return item;
    };
    if (nodePos == 1 || nodePos == 2) {
        // A side cell goes straight to its own column when the previous row has two cells, else
        // slants to the centre: column 1 after a single cell gets target 0 and angle -45.
        lineItem1 = line(lastNodeCount == 2 ? nodePos : 0, preIsActive);
    } else if (lastNodeCount == 2) {
        // A centre cell after two gets a line to each side, each with its own prerequisite, so one
        // can be lit while the other is not.
        lineItem1 = line(1, requireLearned(1));
        lineItem2 = line(2, requireLearned(2));
    } else {
        lineItem1 = line(0, preIsActive);
    }
}

void TalentItem::Select(bool isSelect) {
    const float s = isSelect ? SelectedScale : 1.0f;
    transform().SetLocalScale({s, s, s});
}

void TalentItem::HideEffect() { hero_view::Show(eftGo.get(), false); }

// The lines were made under the container given to SetLine, so removing the cell alone need not
// remove them.
void TalentItem::Dispose() {
    for (TalentLineItem* line : {lineItem1.get(), lineItem2.get()})
        if (line) engine::Object::DestroyImmediate(&line->gameObject());
    lineItem1 = nullptr;
    lineItem2 = nullptr;
    talentTreeLogic = nullptr;
    grid_.reset();
    confTalent.reset();
}

void TalentItem::OnClick() {
    const engine::Vector3 p = transform().position();
    // The flags are those of the last ShowInfo; nothing is recomputed on a tap.
    TipManager::Instance().ShowTalentInfoTip({p.x, p.y + 0.55f}, grid_, std::any(talentTreeLogic), isActive, mutexIsActive,
                                             preIsActive);
}
