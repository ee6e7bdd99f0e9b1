#include "core/system/myProcessInfo.h"

#include <fstream>

namespace skivra {

namespace {

// A list of texts each ended by a NUL, as /proc gives a command line or an environment.
// A command line longer than a megabyte is not one a desktop program was started with.
std::vector<std::string> ReadNulList(pid_t pid, const char* pszWhat) {
    constexpr std::size_t kMaxBytes = 1 << 20;
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + pszWhat, std::ios::binary);
    std::vector<std::string> items;
    std::string sItem;
    std::size_t nRead = 0;
    for (char c = 0; in.get(c) && nRead < kMaxBytes; ++nRead) {
        if (c == '\0') {
            items.push_back(std::move(sItem));
            sItem.clear();
        } else {
            sItem += c;
        }
    }
    if (!sItem.empty()) {
        items.push_back(std::move(sItem));
    }
    return items;
}

} // namespace

std::vector<std::string> ReadProcessArguments(pid_t pid) {
    return pid > 0 ? ReadNulList(pid, "cmdline") : std::vector<std::string>{};
}

std::map<std::string, std::string> ReadProcessEnvironment(pid_t pid) {
    std::map<std::string, std::string> environment;
    if (pid <= 0) {
        return environment;
    }
    for (const std::string& sItem : ReadNulList(pid, "environ")) {
        const std::size_t iEquals = sItem.find('=');
        if (iEquals != std::string::npos && iEquals > 0) {
            environment.emplace(sItem.substr(0, iEquals), sItem.substr(iEquals + 1));
        }
    }
    return environment;
}

} // namespace skivra
