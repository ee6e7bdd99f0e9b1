#include "core/desktop/myKeyState.h"

namespace skivra {

namespace {

std::shared_ptr<TMyKeyStateSource>& Source() {
    static std::shared_ptr<TMyKeyStateSource> source;
    return source;
}

} // namespace

void SetKeyStateSource(std::shared_ptr<TMyKeyStateSource> source) {
    Source() = std::move(source);
}

TMyKeyStateSource* GetKeyStateSource() {
    return Source().get();
}

bool IsKeyDown(TMyKey key) {
    return Source() && Source()->KeyDown(key);
}

bool AreKeysDown(std::initializer_list<TMyKey> keys) {
    for (const TMyKey key : keys) {
        if (!IsKeyDown(key)) {
            return false;
        }
    }
    return true;
}

} // namespace skivra
