#pragma once

#include <memory>

#include "foundation/molvane/save/SaveManagerCore.h"
#include "foundation/molvane/singleton/SingletonMono.h"

namespace molvane {

// The scene's save manager: keeps the registry of saveable modules and the save file in the
// application's data folder, scrambled with the device identifier; saves at the end of every frame
// in which something changed (and every 5 s of real time while something changed), once per
// interruption and at quit. The frame's saves are written by a thread of their own; Save() and quit
// wait until their snapshot is on the disk.
class SaveManager : public SingletonMono<SaveManager> {
public:
    static constexpr const char* SAVE_NAME = SaveManagerCore::SAVE_NAME;
    static constexpr const char* BACKUP_SAVE_NAME = SaveManagerCore::BACKUP_SAVE_NAME;

    void RegisterSaveData(ISaveable* data) { Core().RegisterSaveData(data); }
    void SetToJsonHandler(std::unique_ptr<IToJsonHandler> handler) {
        Core().SetToJsonHandler(std::move(handler));
    }
    bool Save(bool hasBackup = true) { return Core().Save(hasBackup); }
    bool QueueSave(bool hasBackup = true) { return Core().QueueSave(hasBackup); }
    void WaitForWrites() { Core().WaitForWrites(); }
    void Load(bool notification = true) { Core().Load(notification); }

    bool AutoSave() { return Core().AutoSave(); }
    void SetAutoSave(bool value) { Core().SetAutoSave(value); }

    SaveManagerCore& Core();

protected:
    void Awake() override;
    void Start() override { Core().Start(); }
    void Update() override { Core().Update(); }
    void LateUpdate() override { Core().LateUpdate(); }
    void OnApplicationFocus(bool hasFocus) override { Core().OnApplicationFocus(hasFocus); }
    void OnApplicationPause(bool paused) override { Core().OnApplicationPause(paused); }
    void OnApplicationQuit() override { Core().OnApplicationQuit(); }

private:
    std::unique_ptr<SaveManagerCore> core_;
};

}  // namespace molvane
