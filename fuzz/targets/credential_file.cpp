// The credential file from the persistent folder: read whatever it holds, and an entry set reads
// back, the entries of another kind around it notwithstanding.
#include "engine/CredentialStore.h"
#include "persistent_files.h"

namespace {

bool Run(fuzz::Input input) {
    engine::CredentialStore::SetPath(fuzz::WriteScratchFile("credentials", input));
    (void)engine::CredentialStore::Get("token");
    if (!engine::CredentialStore::Set("fuzz-token", "secret")) return true;  // refused, and said so
    return engine::CredentialStore::Get("fuzz-token") == "secret";
}

const fuzz::Registration registration{"credential_file", &fuzz::QuietLog, &Run};

}  // namespace
