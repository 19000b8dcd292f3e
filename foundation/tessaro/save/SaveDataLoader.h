/*
 * Turns the stored JSON of one save-data class into a live record, or creates and stores a first
 * record when the key is absent. A registrar per class enters the type in TypeUtilities and a
 * factory in the loader table. SaveDataManager later lists the types, asks Create for each loader
 * and calls LoadData, so registration has to come before the load.
 */
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/app/PlayerPrefs.h"
#include "foundation/molvane/json/JsonReader.h"
#include "foundation/tessaro/config/TypeUtilities.h"
#include "foundation/tessaro/save/SaveDataBase.h"
#include "foundation/tessaro/save/SaveDataUtil.h"

namespace tessaro::savedata {

// Loads, or makes, the record of one save-data class.
class SaveDataLoader {
public:
    virtual ~SaveDataLoader();
    // Throws std::runtime_error naming the key when the stored text cannot be read as the record.
    virtual std::unique_ptr<SaveDataBase> LoadData() = 0;

    // The loader of a registered save-data class; nullptr for a class that was not registered.
    static std::unique_ptr<SaveDataLoader> Create(std::type_index type, const std::string& userId,
                                                  const std::string& path);
    using Factory =
        std::function<std::unique_ptr<SaveDataLoader>(const std::string& userId, const std::string& path)>;
    static void RegisterFactory(std::type_index type, Factory factory);
};

template <class T>
class SaveDataLoaderT : public SaveDataLoader {
public:
    SaveDataLoaderT(std::string userId, std::string path)
        : userId(std::move(userId)), path(std::move(path)) {}

    std::unique_ptr<SaveDataBase> LoadData() override {
        const std::string key = SaveDataUtil::BuildKey(userId, path);
        if (engine::PlayerPrefs::HasKey(key)) {
            auto parsed = molvane::JsonReader::Parse<nlohmann::json>(engine::PlayerPrefs::GetString(key));
            // Throwing leaves the stored text as it is; falling through to a new record would
            // overwrite it with defaults.
            if (!parsed) throw std::runtime_error("the stored text under \"" + key + "\" is not JSON");
            nlohmann::json& json = *parsed;
            auto data = std::make_unique<T>();
            try {
                // Valid JSON of the wrong shape, such as text where a number belongs, makes
                // nlohmann throw; the rethrown error adds the key.
                json.get_to(*data);
            } catch (const std::exception& e) {
                throw std::runtime_error("the stored text under \"" + key + "\" cannot be read: " + e.what());
            }
            // Set from the loader, not from the JSON, and before OnLoad, so a Save made in that
            // hook already builds the right key.
            data->Path = path;
            data->UserId = userId;
            data->OnLoad();
            return data;
        }
        auto data = std::make_unique<T>();
        data->Path = path;
        data->UserId = userId;
        // OnLoad needs the values filled in by Default, and Save comes last so that changes made
        // by OnLoad are stored too. The next load then finds the key.
        data->Default();
        data->OnLoad();
        data->Save();
        return data;
    }

    std::string userId;
    std::string path;
};

template <class T>
struct SaveDataRegistrar {
    explicit SaveDataRegistrar(const char* module = "") {
        TypeUtilities::Register<T, SaveDataBase>(module);
        // Keyed by typeid because SaveDataManager looks the factory up by the type that
        // TypeUtilities reports.
        SaveDataLoader::RegisterFactory(typeid(T), [](const std::string& userId, const std::string& path) {
            return std::unique_ptr<SaveDataLoader>(new SaveDataLoaderT<T>(userId, path));
        });
    }
};

}  // namespace tessaro::savedata

// Registers a save-data class for SaveDataManager: TESSARO_REGISTER_SAVE_DATA(PlayerRecord), in the
// class's source file.
#define TESSARO_REGISTER_SAVE_DATA(T)                                                                      \
    namespace {                                                                                            \
    [[maybe_unused]] const ::tessaro::savedata::SaveDataRegistrar<T> TESSARO_TYPE_CONCAT(tessaroSaveData_, \
                                                                                         __LINE__){        \
        SHELFWISE_MODULE};                                                                                 \
    }
