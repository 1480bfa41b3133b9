/*
 * Looks messages up by id in the sorted table from All, and reaches the records, which that table
 * lacks, by following the schema files and their imports.
 */
#include "protocol/MsgCatalog.h"

#include <algorithm>
#include <set>

#include "protocol/schema/options.pb.h"

namespace protocol {

// Relies on the ascending order of All. With ids 10, 20 and 30, a search for 15 stops at 20 and
// gives null through the equality check; 40 stops at the end, which is tested before it is read.
const MsgInfo* MsgCatalog::Find(std::int32_t id) {
    auto all = All();
    auto it = std::lower_bound(all.begin(), all.end(), id,
                               [](const MsgInfo& info, std::int32_t key) { return info.id < key; });
    return it != all.end() && it->id == id ? &*it : nullptr;
}

std::string MsgCatalog::Name(std::int32_t id) {
    const MsgInfo* info = Find(id);
    return info ? std::string(info->name) : std::to_string(id);
}

std::int32_t MsgCatalog::Id(const Message& message) {
    return message.GetDescriptor()->options().GetExtension(msg::msg_id);
}

std::unique_ptr<Message> MsgCatalog::NewServerMessage(std::int32_t id) {
    const MsgInfo* info = Find(id);
    if (!info || !info->fromServer) return nullptr;
    return std::unique_ptr<Message>(info->prototype().New());
}

const std::vector<const google::protobuf::Descriptor*>& MsgCatalog::AllClasses() {
    static const std::vector<const google::protobuf::Descriptor*> classes = [] {
        // Records have no id, so they are found through the files that the messages live in.
        std::set<const google::protobuf::FileDescriptor*> seen;
        std::vector<const google::protobuf::FileDescriptor*> files;
        auto visit = [&](auto& self, const google::protobuf::FileDescriptor* file) -> void {
            // Files of other packages are skipped along with their imports; seen keeps a file
            // imported by several others from being listed twice.
            if (file->package() != "msg" || !seen.insert(file).second) return;
            for (int i = 0; i < file->dependency_count(); ++i) self(self, file->dependency(i));
            // Added after its imports, so their classes come first. The order is kept in this
            // vector because the set sorts by address, which can differ between runs.
            files.push_back(file);
        };
        for (const MsgInfo& info : All()) visit(visit, info.prototype().GetDescriptor()->file());
        std::vector<const google::protobuf::Descriptor*> out;
        for (const auto* file : files)
            for (int i = 0; i < file->message_type_count(); ++i) out.push_back(file->message_type(i));
        return out;
    }();
    return classes;
}

}  // namespace protocol
