/*
 * Checks the listed keys against a source: false without a source or at the first key that is up.
 * An empty list gives true.
 */
#include "core/desktop/myKeyState.h"

namespace skivra {

bool AreKeysDown(TMyKeyStateSource* pSource, std::initializer_list<TMyKey> keys) {
    if (!pSource) {
        return false;
    }
    for (const TMyKey key : keys) {
        if (!pSource->KeyDown(key)) {
            return false;
        }
    }
    return true;
}

} // namespace skivra
