#pragma once
// One entry of the hero list's album: the hero's album picture, in full colour once the player has
// collected that hero, greyed under a mask while not. A tap opens the hero's album page, or, for a
// hero not yet collected, a preview of the hero in the hero info window.
#include <memory>

#include "engine/Component.h"
#include "engine/Sprite.h"

class ConfHero;

class HeroAlbumItem : public engine::Copyable<HeroAlbumItem> {
public:
    static constexpr int kAlbumPage = 1203, kHeroInfo = 1204;

    void SetData(engine::SpritePtr picture, std::shared_ptr<const ConfHero> row);
    void UpdataIshas();
    void Onclick();

    const std::shared_ptr<const ConfHero>& confHero() const { return m_confhero; }
    bool ishas() const { return m_ishas; }
    bool newShown() const;

private:
    std::shared_ptr<const ConfHero> m_confhero;
    bool m_ishas = false;
    bool m_init = false;
    bool clickBound_ = false;
};
