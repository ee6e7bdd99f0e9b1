#include "core/desktop/myKeyState.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace skivra {
namespace {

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
    auto keys = std::make_shared<TFakeKeys>();
    SetKeyStateSource(keys);
    keys->down = {TMyKey::Shift};
    EXPECT_TRUE(IsKeyDown(TMyKey::Shift));
    EXPECT_FALSE(AreKeysDown({TMyKey::Shift, TMyKey::Control})) << "only Shift held";
    keys->asked.clear();
    EXPECT_FALSE(AreKeysDown({TMyKey::Control, TMyKey::Shift}));
    EXPECT_EQ(keys->asked, std::vector<TMyKey>{TMyKey::Control});
    keys->down = {TMyKey::Shift, TMyKey::Control};
    EXPECT_TRUE(AreKeysDown({TMyKey::Shift, TMyKey::Control}));
    SetKeyStateSource(nullptr);
    EXPECT_FALSE(IsKeyDown(TMyKey::Shift)) << "without a source nothing is down";
    EXPECT_FALSE(AreKeysDown({TMyKey::Shift, TMyKey::Control}));
}

} // namespace
} // namespace skivra
