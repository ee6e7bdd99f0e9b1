#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace skivra {

// What the system tells of another process of the same user: the arguments it was started
// with (the program first) and its environment, as the process's own bytes. Empty when the
// process is gone or not ours to read.
std::vector<std::string> ReadProcessArguments(pid_t pid);
std::map<std::string, std::string> ReadProcessEnvironment(pid_t pid);

} // namespace skivra
