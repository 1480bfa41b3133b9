// Every table file of the schema. The first two bytes pick the table (low 15 bits) and whether the
// rest is the file as stored, scrambled and deflated (top bit), or as it is once inflated.
#include <stdexcept>

#include "FuzzTarget.h"
#include "config/CFileSytem.h"
#include "config/ConfFact.h"

namespace {

bool Run(fuzz::Input input) {
    const std::uint32_t pick = fuzz::TakeNumber(input, 2);
    const auto tables = Game::ConfFact::AllTables();
    const Game::ConfFact::Entry& table = tables[(pick & 0x7FFF) % tables.size()];
    std::vector<std::uint8_t> bytes(input.begin(), input.end());
    if (pick & 0x8000) {
        try {
            bytes = CFileSytem::DecompressBytes(bytes);
        } catch (const std::runtime_error&) {
            return true;  // not a whole Deflate stream: refused before decoding
        }
    }
    table.Clear();
    table.OnLoadFile(std::string(table.fileName), &bytes);
    table.DecodeRows();  // the rows of a load that passed its checks must build
    // Whatever the bytes, the table ends loaded or empty and unloaded.
    const bool sound = *table.resLoaded || table.RowCount() == 0;
    table.Clear();
    return sound;
}

const fuzz::Registration registration{"config_tables", &fuzz::QuietLog, &Run};

}  // namespace
