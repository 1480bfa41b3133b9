// The update road's documents from the network and the data folders: the client-settings document,
// a server file list, a local update record (the one form a cut-off write may leave behind) and
// the content versions "Version.txt".
#include "FuzzTarget.h"
#include "assets/update/UpdateRecord.h"
#include "assets/update/VersionDocument.h"

namespace {

bool Run(fuzz::Input input) {
    const std::uint32_t form = fuzz::TakeNumber(input, 1);
    const std::string_view text = fuzz::AsText(input);
    std::string error;
    switch (form % 4) {
        case 0: {
            // An app may name no version entry at all: only a refusal without its reason fails.
            auto document = ClientSettingDocument::Parse(text, error);
            return document.has_value() || !error.empty();
        }
        case 1: {
            auto list = ParseServerFileList(text, error);
            return list.has_value() || !error.empty();
        }
        case 3: {
            // Versions that read write out and read back as the same versions.
            const auto versions = VersionData::FromJson(text);
            if (!versions) return true;
            const auto again = VersionData::FromJson(versions->ToJson());
            return again && again->ToJson() == versions->ToJson();
        }
        default: {
            // What a record reads writes out and reads back as the same entries.
            const Md5Map record = UpdateRecordFile::ParseRecord(text);
            const Md5Map again = UpdateRecordFile::ParseRecord(UpdateRecordFile::Serialize(record));
            return again.Entries() == record.Entries();
        }
    }
}

const fuzz::Registration registration{"update_lists", &fuzz::QuietLog, &Run};

}  // namespace
