/*
 * Shows one hero's album picture and whether the hero is collected, and picks the window a tap
 * opens. SetData stores the picture and config row; UpdataIshas then asks the album model and sets
 * tint, mask and new mark. It can be called again whenever the collection may have changed, and
 * Onclick relies on the answer it stored last.
 */
#include "features/heroes/HeroAlbumItem.h"

#include <any>

#include "config/tables/ConfHero.h"
#include "engine/Graphic.h"
#include "features/viewparts/ViewElements.h"
#include "state/HeroWindowParams.h"
#include "state/HeroAlbumModel.h"
#include "state/HeroData.h"
#include "ui/GameButton.h"
#include "ui/UITwoManager.h"

namespace {
// The tint of a hero not collected.
const engine::Color kNoneImage{154 / 255.0f, 154 / 255.0f, 154 / 255.0f, 152 / 255.0f};
}  // namespace

// Call UpdataIshas afterwards: the tint, the mask and m_ishas are not touched here and still show
// what was set before.
void HeroAlbumItem::SetData(engine::SpritePtr picture, std::shared_ptr<const ConfHero> row) {
    if (!clickBound_)
        if (auto* button = GetComponent<GameButton>()) {
            button->onEnableClick().AddListener([this] { Onclick(); });
            clickBound_ = true;
        }
    if (auto* image = hero_view::Find<engine::Image>(&gameObject(), "AlbumImg")) image->set_sprite(std::move(picture));
    m_confhero = std::move(row);
    gameObject().SetActive(true);
    hero_view::Show(hero_view::Find(&gameObject(), "Rect_New"), false);
}

// Reads the mark's own switch, so the answer can be true while a parent is hidden. The const_cast
// serves only the lookup.
bool HeroAlbumItem::newShown() const {
    engine::SceneObject* mark = hero_view::Find(&const_cast<HeroAlbumItem*>(this)->gameObject(), "Rect_New");
    return mark && mark->activeSelf();
}

// The mask doubles as the memory of the previous state. A first call for a missing hero turns it
// on; if the next call finds the hero collected, the mask is still on, so the new mark appears and
// then the mask goes off. A further call finds no mask and leaves the mark as it is.
void HeroAlbumItem::UpdataIshas() {
    if (!m_confhero) return;
    m_ishas = HeroAlbumModel::Instance().IsHave(m_confhero->sn);
    engine::SceneObject* mask = hero_view::Find(&gameObject(), "NoneMask");
    auto* image = hero_view::Find<engine::Image>(&gameObject(), "AlbumImg");
    if (m_ishas) {
        if (image) image->set_color(engine::Color::white());
        // A hero shown as missing that is collected while the album is on screen gets the mark.
        if (mask && mask->activeInHierarchy() && m_init) hero_view::Show(hero_view::Find(&gameObject(), "Rect_New"), true);
    } else if (image) {
        image->set_color(kNoneImage);
    }
    // Must come after the check above, which needs the mask as the previous call left it.
    hero_view::Show(mask, !m_ishas);
    // Keeps the first call from taking the mask's initial state in the template for a hero known
    // to be missing.
    m_init = true;
}

void HeroAlbumItem::Onclick() {
    if (!m_confhero) return;
    if (m_ishas) {
        WindowParams::HeroAlbumInfo page;
        page.HeroData = m_confhero;
        UITwoManager::ShowWindow(kAlbumPage, std::any(std::move(page)));
        return;
    }
    // The preview shows the hero at its highest rank and that rank's level cap; a row without caps
    // previews level 1.
    const auto& caps = m_confhero->titleLv;
    // A temporary hero built from the config row, not one from the player's store. With caps 30,
    // 60 and 100 and a maxTitle of 3 it is set up at level 100 and rank 3. If that fails, no
    // window opens.
    auto hero = std::make_shared<HeroData>();
    if (!hero->InitDataBySn(m_confhero->sn, caps.empty() ? 1 : caps.back(), m_confhero->maxTitle)) return;
    WindowParams::HeroInfo info;
    info.HeroData = std::move(hero);
    info.OpenHeroInfoType = OpenHeroInfoType::FromSummonNormal;
    UITwoManager::ShowWindow(kHeroInfo, std::any(std::move(info)));
}
