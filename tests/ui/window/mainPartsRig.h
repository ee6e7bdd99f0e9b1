#pragma once

// The main window with the real intake and settings parts over the real controller (whose
// engine, desktop and view are the fakes), the other parts faked. The data files go to a
// folder of the test's own.

#include "core/desktop/myWindowSystem.h"
#include "core/lists/myWStrings.h"
#include "core/player/myPlayerController.h"
#include "core/player/myPlaylistCommands.h"
#include "core/system/myProgram.h"
#include "core/system/myProgress.h"
#include "kit/TempFolder.h"
#include "kit/fakePlayer.h"
#include "kit/qtTestApp.h"
#include "ui/widgets/myMessageBox.h"
#include "ui/window/fakeMainParts.h"
#include "ui/window/main.h"
#include "ui/window/mainIntake.h"
#include "ui/window/mainSettings.h"

#include <QCoreApplication>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace skivra::test {

// Keys the test holds down.
class TFakeKeys : public TMyKeyStateSource {
public:
    bool KeyDown(TMyKey key) override { return down.count(key) > 0; }
    std::set<TMyKey> down;
};

// The rigs' window system: the keys the test holds; no desktop window to place, no task bar.
class TFakeWindowSystem : public TMyWindowSystem,
                          private TMyDesktopWindows,
                          private TMyTopLevelWindows {
public:
    std::shared_ptr<TMyKeyStateSource> KeyState() override { return keys; }
    TMyDesktopWindows& DesktopWindows() override { return *this; }
    TMyTopLevelWindows& TopLevelWindows() override { return *this; }
    std::shared_ptr<TMyKeyStateSource> keys;

private:
    bool Place(TMyWindowId, const TMyRect&, std::uint32_t) override { return true; }
    void Hide(TMyWindowId) override {}
    void SetSkipTaskbar(TMyWindowId, bool) override {}
};

class TFakeListBox : public TMyPlaylistListBox {
public:
    bool IsSelected(std::int32_t) const override { return false; }
    bool ConfirmYesNo(const std::u16string&, bool) override { return true; }
    void ShowMessage(const std::u16string&) override {}
};

// The data folder, the window system with the keys held and the message boxes, for every
// rig of a test.
class TRigEnvironment {
public:
    TRigEnvironment() {
        setenv("SKIVRA_DATA_DIR", data.Path().c_str(), 1);
        windowSystem.keys = keys;
        SetMessageBoxHook([this](const QString& sText, const QString&, const TMyMessageBoxStyle&) {
            messages << sText;
            return TMyMessageAnswer::Ok;
        });
    }
    ~TRigEnvironment() {
        SetMessageBoxHook({});
        unsetenv("SKIVRA_DATA_DIR");
    }
    std::u16string IniFile() const { return GetDataFileName(u".ini"); }
    std::u16string PlaylistFile() const { return GetDataFileName(u".playlist"); }

    TempFolder data;
    std::shared_ptr<TFakeKeys> keys = std::make_shared<TFakeKeys>();
    TFakeWindowSystem windowSystem;
    QStringList messages;
};

// Counts the steps of the window's long operations (where it runs its event loop) and runs
// a step of the test's own at one of them.
class TPumpProbe {
public:
    explicit TPumpProbe(TApp_Skivra& window) : FWindow(window), FSaved(window.Progress()) {
        TMyProgress progress = FSaved;
        progress.OnStep = [this] {
            ++iPumps;
            QCoreApplication::processEvents();
            if (iPumps == iAt && fnAt) {
                fnAt();
            }
        };
        FWindow.SetProgress(std::move(progress));
    }
    ~TPumpProbe() { FWindow.SetProgress(FSaved); }
    TPumpProbe(const TPumpProbe&) = delete;
    TPumpProbe& operator=(const TPumpProbe&) = delete;
    int iPumps = 0;
    int iAt = -1;
    std::function<void()> fnAt;

private:
    TApp_Skivra& FWindow;
    const TMyProgress FSaved;
};

class TPartsRig {
public:
    explicit TPartsRig(TRigEnvironment& env) {
        window.SetWindowSystem(&env.windowSystem);
        controller.SetFileCheck(engine.FileCheck());
        intake = std::make_unique<TMyMainIntake>(window, controller, commands, fake);
        settings = std::make_unique<TMyMainSettings>(window, controller, fake, *intake);
        window.SetParts({&fake, &fake, intake.get(), settings.get(), &fake});
    }
    ~TPartsRig() { window.FormDestroy(); }
    // Creates and shows the window (settings read, playlist restored).
    void Create() {
        window.FormCreate();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Names the file to the fake engine as a playable clip.
    void Playable(const std::u16string& sName, FakeFile file = AudioFile()) {
        engine.files[sName] = file;
    }

    FakeLog log;
    FakeEngine engine{log};
    FakeDesktop desktop{log};
    FakeView view{log};
    TMyWStrings playlist;
    TMyPlayerController controller{playlist, engine, desktop, view, TMyProgramContext{}};
    TFakeListBox listBox;
    TMyPlaylistCommands commands{controller, listBox};
    TFakeMainParts fake;
    TApp_Skivra window;
    std::unique_ptr<TMyMainIntake> intake;
    std::unique_ptr<TMyMainSettings> settings;
};

} // namespace skivra::test
