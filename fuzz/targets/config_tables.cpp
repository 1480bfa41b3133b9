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
    bool broke = false;
    try {
        table.OnLoadFile(std::string(table.fileName), &bytes);
    } catch (const std::out_of_range&) {
        broke = true;  // a file cut short or miscounted: the caller's to report
    }
    table.DecodeRows();  // the rows it passed, all of them or those before the break, must build
    // A load that broke off stays not loaded, with the rows before the break; one that did not
    // ends loaded, or refused: empty and not loaded.
    const bool sound = broke ? !*table.resLoaded : (*table.resLoaded || table.RowCount() == 0);
    table.Clear();
    return sound;
}

const fuzz::Registration registration{"config_tables", &fuzz::QuietLog, &Run};

}  // namespace
