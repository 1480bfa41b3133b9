// Names the machine a benchmark program's figures come from: its processor, its cores (and how
// many this run may use) and the 1-minute load, at the start in the context printed above the
// figures and again at the end below them, since a shared machine's load moves during a run.
// Linked into every benchmark program; nothing calls it.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) break;
        const std::size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string("unknown") : line.substr(start);
    }
    return "unknown";
}

double LoadOneMinute() {
    std::ifstream in("/proc/loadavg");
    double load = -1.0;
    in >> load;
    return load;
}

int CoresAllowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : -1;
}

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

struct MachineContext {
    std::string model = CpuModel();
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    int allowed = CoresAllowed();
    double loadAtStart = LoadOneMinute();

    MachineContext() {
        benchmark::AddCustomContext("cpu_model", model);
        benchmark::AddCustomContext("cores", std::to_string(cores) + " (" + std::to_string(allowed) + " for this run)");
        benchmark::AddCustomContext("load_1min_at_start", Fixed(loadAtStart));
    }
    ~MachineContext() {
        std::printf("\nmachine: %s, %ld cores (%d for this run), 1-minute load %s at the start, %s at the end\n",
                    model.c_str(), cores, allowed, Fixed(loadAtStart).c_str(), Fixed(LoadOneMinute()).c_str());
        std::fflush(stdout);
    }
};

const MachineContext context;

}  // namespace
