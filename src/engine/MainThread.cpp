#include "engine/MainThread.h"

#include <atomic>

namespace engine {
namespace {
// Static initialisation runs on the thread that starts the program.
std::atomic<std::thread::id> mainId{std::this_thread::get_id()};
}  // namespace

void MainThread::Claim() { mainId.store(std::this_thread::get_id()); }
bool MainThread::IsCurrent() { return std::this_thread::get_id() == mainId.load(); }
std::thread::id MainThread::Id() { return mainId.load(); }

}  // namespace engine
