/*
 * Tests AreKeysDown against a fake source that records each key it is asked about. Every listed
 * key must be held, the questions stop at the first key that is up, and a null source means
 * nothing is down.
 */
#include "core/desktop/myKeyState.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace skivra {
namespace {

// down holds the keys that count as held; asked records the queries in order, so the test can see
// where AreKeysDown stopped.
class TFakeKeys : public TMyKeyStateSource {
public:
    std::set<TMyKey> down;
    std::vector<TMyKey> asked;
    bool KeyDown(TMyKey key) override {
        asked.push_back(key);
        return down.count(key) > 0;
    }
};

TEST(MyKeyStateTest, AllKeysMustBeDownAndTheQuestionsStopAtTheFirstUp) {
    TFakeKeys keys;
    keys.down = {TMyKey::Shift};
    EXPECT_TRUE(AreKeysDown(&keys, {TMyKey::Shift}));
    EXPECT_FALSE(AreKeysDown(&keys, {TMyKey::Shift, TMyKey::Control})) << "only Shift held";
    keys.asked.clear();
    EXPECT_FALSE(AreKeysDown(&keys, {TMyKey::Control, TMyKey::Shift}));
    EXPECT_EQ(keys.asked, std::vector<TMyKey>{TMyKey::Control});
    keys.down = {TMyKey::Shift, TMyKey::Control};
    EXPECT_TRUE(AreKeysDown(&keys, {TMyKey::Shift, TMyKey::Control}));
    EXPECT_FALSE(AreKeysDown(nullptr, {TMyKey::Shift})) << "without a source nothing is down";
}

} // namespace
} // namespace skivra
