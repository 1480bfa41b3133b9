#pragma once

// The number-font skins of the damage pop-ups.
struct DamageUI {
    static constexpr const char* commonSkin = "putong_fnt";
    static constexpr const char* strickSkin = "baoji_fnt";
    static constexpr const char* recoverSkin = "huixue_fnt";
    static constexpr const char* missSkin = "purple_fnt";
    static constexpr const char* damgeBuff = "damge_buff";
};
