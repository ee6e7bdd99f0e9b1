/*
 * Sets or clears one environment variable while the object lives, then restores the earlier value,
 * or unsets the variable if it had none.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace skivra::test {

// Sets an environment variable for one scope and puts the old value back.
class TMyScopedEnv {
public:
    TMyScopedEnv(const char* sName, const char* sValue) : FsName(sName) {
        if (const char* sOld = std::getenv(sName)) {
            FsOld = sOld;
        }
        // A null sValue unsets the variable for the scope instead of setting it.
        if (sValue != nullptr) {
            setenv(sName, sValue, 1);
        } else {
            unsetenv(sName);
        }
    }
    ~TMyScopedEnv() {
        if (FsOld) {
            setenv(FsName.c_str(), FsOld->c_str(), 1);
        } else {
            unsetenv(FsName.c_str());
        }
    }
    // Copies are deleted so exactly one object restores the variable.
    TMyScopedEnv(const TMyScopedEnv&) = delete;
    TMyScopedEnv& operator=(const TMyScopedEnv&) = delete;

private:
    std::string FsName;
    // Left empty when the variable was absent, so the destructor unsets it rather than setting it
    // to an empty string.
    std::optional<std::string> FsOld;
};

} // namespace skivra::test
