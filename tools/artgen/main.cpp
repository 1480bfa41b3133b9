// Draws the sample data's placeholder art as PNG icon sets, one folder a set: jewels of each
// colour and level, hero and item icons, and the sliced button and panel frames (their edges in
// the set's borders.json), and a placeholder for every picture the sample icon sets list, so each
// window shows what it is without shipped artwork.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "artgen/Skeletons.h"
#include "engine/ImageConversion.h"
#include "IconSetArt.h"
#include "Jewels.h"
#include "Paint.h"

namespace {

using namespace artgen;

// The jewel set's names for the colours 1 to 5.
const char* const kJewelNames[] = {"red", "green", "blue", "purple", "yellow"};

// A portrait: a coloured card with a head and shoulders.
Texture2D Hero(Rgb c) {
    return Draw(96, 96, [&](float x, float y, Color32& out) {
        bool edge = x < 4 || y < 4 || x > 92 || y > 92;
        float hx = x - 48, hy = y - 58;
        bool head = hx * hx + hy * hy < 18 * 18;
        float sx = x - 48, sy = y - 8;
        bool shoulders = sx * sx / (38.0f * 38.0f) + sy * sy / (30.0f * 30.0f) < 1;
        out = edge ? Shade(c, 0.5f) : head || shoulders ? Shade({235, 200, 160}, shoulders && !head ? 0.8f : 1.0f) : Shade(c, 1.2f);
        return true;
    });
}

// An item: a rounded tile with a lighter disc.
Texture2D Item(Rgb c) {
    return Draw(64, 64, [&](float x, float y, Color32& out) {
        float cx = std::max(std::fabs(x - 32) - 22, 0.0f), cy = std::max(std::fabs(y - 32) - 22, 0.0f);
        if (cx * cx + cy * cy > 8 * 8) return false;
        float dx = x - 32, dy = y - 32;
        out = dx * dx + dy * dy < 14 * 14 ? Shade(c, 1.5f) : Shade(c, 0.9f);
        return true;
    });
}

// A sliced frame: a dark edge of `border` pixels round a fill, lighter at the top.
Texture2D Frame(Rgb c, int size, int border) {
    return Draw(size, size, [&](float x, float y, Color32& out) {
        float fs = static_cast<float>(size), b = static_cast<float>(border);
        float inset = std::min(std::min(x, fs - x), std::min(y, fs - y));
        if (inset < b * 0.5f) out = Shade(c, 0.45f);
        else if (inset < b) out = Shade(c, 1.35f);
        else out = Shade(c, 0.95f + 0.2f * y / fs);
        return true;
    });
}

// A featured hero's picture for the summon picture store: a tall card of the hero's colour with a
// figure, so each featured card reads apart from its neighbours and from the default picture.
Texture2D FeaturedHero(Rgb c) {
    return Draw(144, 174, [&](float x, float y, Color32& out) {
        const bool edge = x < 5 || y < 5 || x > 139 || y > 169;
        const float hx = x - 72, hy = y - 112;
        const bool head = hx * hx + hy * hy < 24 * 24;
        const float bx = x - 72, by = y - 20;
        const bool body = bx * bx / (52.0f * 52.0f) + by * by / (62.0f * 62.0f) < 1;
        out = edge ? Shade(c, 0.5f) : head ? Shade({235, 200, 160}, 1.0f) : body ? Shade(c, 0.7f) : Shade(c, 1.3f);
        return true;
    });
}

// The Atlantis pool's title card: a deep sea under a wave line, with a golden trident on the left
// (the title text and the heroes sit to its right).
Texture2D AtlantisTitle() {
    return Draw(500, 150, [](float x, float y, Color32& out) {
        const bool edge = x < 4 || y < 4 || x > 495 || y > 145;
        const float wave = 40 + 8 * std::sin(x / 18.0f);
        const float depth = y / 150.0f;
        const bool shaft = std::fabs(x - 30) < 4 && y > 60 && y < 120;
        const bool bar = std::fabs(y - 110) < 4 && std::fabs(x - 30) < 18;
        const bool prong = (std::fabs(x - 14) < 3 || std::fabs(x - 46) < 3) && y > 110 && y < 130;
        const bool tip = std::fabs(x - 30) < 3 && y >= 120 && y < 136;
        if (edge) out = Shade({20, 60, 90}, 0.6f);
        else if (shaft || bar || prong || tip) out = Shade({243, 190, 60}, 1.0f);
        else if (y < wave) out = Shade({18, 70, 110}, 0.7f + 0.3f * depth);
        else out = Shade({40, 140, 180}, 0.6f + 0.6f * depth);
        return true;
    });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the placeholder art of the sample data."};
    std::string out, iconSets;
    app.add_option("-o,--out", out, "folder of the icon sets")->required();
    std::string skeletons;
    app.add_option("--skeletons", skeletons, "folder of the skeleton files (the archives' TavoskAssets/Spine)");
    std::string summonPics;
    app.add_option("--summon-pics", summonPics, "folder of the summon picture store (the archives' TavoskAssets/SummonAddPic)");
    app.add_option("--icon-sets", iconSets, "folder of icon-set templates to draw every listed picture of");
    CLI11_PARSE(app, argc, argv);
    namespace fs = std::filesystem;
    const fs::path root(out);
    for (const char* set : {"jewels", "heroes", "items", "frames"}) fs::create_directories(root / set);
    bool ok = true;
    for (int colour = 1; colour <= 5; ++colour)
        for (int level = 1; level <= 3; ++level)
            ok &= Save(CutJewel(colour, level, 64, 64),
                       root / "jewels" / (std::string(kJewelNames[colour - 1]) + "_" + std::to_string(level) + ".png"));
    const Rgb palette[] = {{192, 57, 43}, {39, 174, 96}, {41, 128, 185}, {243, 156, 18}, {142, 68, 173}, {22, 160, 133}};
    for (int i = 0; i < 6; ++i) {
        ok &= Save(Hero(palette[i]), root / "heroes" / ("hero_" + std::to_string(i + 1) + ".png"));
        ok &= Save(Item(palette[i]), root / "items" / ("item_" + std::to_string(i + 1) + ".png"));
    }
    ok &= Save(Frame({52, 152, 219}, 48, 12), root / "frames" / "button.png");
    ok &= Save(Frame({127, 140, 141}, 48, 12), root / "frames" / "button_grey.png");
    ok &= Save(Frame({44, 62, 80}, 64, 16), root / "frames" / "panel.png");
    if (!skeletons.empty()) ok &= artgen::WriteSkeletons(root / "skeletons", skeletons);
    if (!iconSets.empty()) ok &= DrawIconSets(iconSets, root);
    if (!summonPics.empty()) {
        // The sample heroes with a featured picture (their atlantisSummonImage).
        fs::create_directories(summonPics);
        for (const int sn : {10007, 10009, 10010})
            ok &= Save(FeaturedHero(HeroColour(sn)), fs::path(summonPics) / ("summon_feature_" + std::to_string(sn) + ".png"));
        // The Atlantis pool's atlantisTitleBg.
        ok &= Save(AtlantisTitle(), fs::path(summonPics) / "Ui_summon_atlantis_title.png");
    }
    std::ofstream borders(root / "frames" / "borders.json");
    borders << "{\"button\": [12, 12, 12, 12], \"button_grey\": [12, 12, 12, 12], \"panel\": [16, 16, 16, 16]}\n";
    return ok && borders ? 0 : 1;
}
