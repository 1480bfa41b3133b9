// The JSON texts the servers and the platform send: the first byte picks the reader, the rest is
// the text. The hero album (the server's saved accessibility text), an alliance notice (chat
// content), the store's price list and the game configuration.
#include "FuzzTarget.h"
#include "config/tables/ConfAllianceNotice.h"
#include "features/shop/ShopModel.h"
#include "foundation/GameConfigManager.h"
#include "state/HeroAlbumModel.h"
#include "tablepack/TableWriter.h"

namespace {

void SetUp() {
    fuzz::QuietLog();
    // The notices' two shapes: the ranked attackers and a plain notice with parameters.
    const auto bytes = tablepack::EncodeSource(*ConfSchema::Find("AllianceNotice"),
                                               "sn\tnotice\nTitanAttacker\tnotice_titan\nJoin\tnotice_join");
    ConfAllianceNotice::OnLoadFile(std::string(ConfAllianceNotice::FileName), &bytes);
}

bool Run(fuzz::Input input) {
    const std::uint32_t reader = fuzz::TakeNumber(input, 1) % 4;
    const std::string text(fuzz::AsText(input));
    switch (reader) {
    case 0:
        HeroAlbumModel::Instance().InitData(text);
        break;
    case 1:
        (void)ConfAllianceNotice::FormatMessage(text, true);
        break;
    case 2:
        ShopModel::Instance().ApplyStorePrices(text);
        break;
    default:
        GameConfigManager::ReadText(text);
        break;
    }
    return true;
}

const fuzz::Registration registration{"json_texts", &SetUp, &Run};

}  // namespace
