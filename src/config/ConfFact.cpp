#include "config/ConfFact.h"

#include "config/CFileSytem.h"

namespace Game {

void ConfFact::Register() {
    CFileSytem::TableBatch batch;
    for (const Entry& t : Tables()) t.Init();
}

bool ConfFact::ResLoaded() {
    for (const Entry& t : Tables())
        if (!*t.resLoaded) return false;
    return true;
}

void ConfFact::ReloadConfig(const std::function<void(const Entry&)>& afterEach) {
    CFileSytem::TableBatch batch;
    for (const Entry& t : Tables()) {
        t.Clear();
        t.Init();
        if (afterEach) afterEach(t);
    }
    reloadStarted = true;
}

bool ConfFact::IsReloadCompleted() {
    if (reloadStarted && ResLoaded()) {
        reloadStarted = false;
        return true;
    }
    return false;
}

}  // namespace Game
