/*
 * Finds text files under one root folder and builds object trees from factories registered by
 * path. The root and the factory table are process-wide statics behind small accessors, so all
 * callers share them. A text request passes the path check, then the file search, then the read.
 * Building by path stamps the new root object with that path, and copying an object later uses the
 * stamp to choose between running the factory again and cloning the tree node by node.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::filesystem::path& Root() {
    // "data" of the working folder until the program sets its own.
    static std::filesystem::path root = "data";
    return root;
}
// A function-local static is built at its first use, which matters because PrefabRegistrar objects
// can call in during static initialisation, in no fixed order between source files. std::less<>
// lets find take a string_view without building a string.
std::map<std::string, Resources::Factory, std::less<>>& Prefabs() {
    static std::map<std::string, Resources::Factory, std::less<>> prefabs;
    return prefabs;
}
}  // namespace

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty()) return false;
    std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    // Whole components are compared, so "a..b/c" passes, while "a/../b" is refused although it
    // would lead back inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

void Resources::SetDataRoot(std::filesystem::path root) {
    Root() = std::move(root);
}
const std::filesystem::path& Resources::DataRoot() {
    return Root();
}

std::optional<std::filesystem::path> Resources::ResolveFile(std::string_view path) {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    // The order decides between files of the same stem: for "levels/1", levels/1.json hides
    // levels/1.txt, and the bare name comes last.
    for (const char* ext : {".json", ".txt", ""}) {
        std::filesystem::path candidate = Root() / (std::string(path) + ext);
        // With an error_code, a failed file query counts as "not this candidate" instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = ResolveFile(path);
    if (!file) {
        Log::Error("[Resources] No text asset at path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("[Resources] Cannot read \"" + file->string() + "\"");
        return std::nullopt;
    }
    std::ostringstream ss;
    // An empty file gives an empty string; nullopt is kept for failure.
    ss << in.rdbuf();
    return ss.str();
}

void Resources::RegisterPrefab(std::string path, Factory factory) {
    // Registering a path again replaces the earlier factory.
    Prefabs()[std::move(path)] = std::move(factory);
}

bool Resources::UnregisterPrefab(std::string_view path) {
    auto it = Prefabs().find(path);
    if (it == Prefabs().end()) return false;
    Prefabs().erase(it);
    return true;
}

bool Resources::HasPrefab(std::string_view path) {
    return Prefabs().find(path) != Prefabs().end();
}

std::vector<std::string> Resources::PrefabPaths() {
    std::vector<std::string> out;
    for (const auto& [k, v] : Prefabs()) out.push_back(k);
    return out;
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
    auto it = Prefabs().find(path);
    if (it == Prefabs().end()) {
        Log::Error("[Resources] No template at path \"" + std::string(path) + "\"");
        return nullptr;
    }
    GameObject* g = it->second(parent);
    // The stamp is what lets the copying Instantiate below find this factory again. A factory may
    // return null, which is passed on.
    if (g) g->SetPrefabPath(std::string(path));
    return g;
}

namespace {
GameObject* CloneTree(const GameObject* src, Transform* parent) {
    GameObject* copy = GameObject::Create(src->name(), parent);
    copy->SetActive(false);  // hooks run once the whole tree is in place
    copy->SetLayer(src->layer());
    copy->SetTag(src->tag());
    // Slot 0 holds the transform, so the loop starts at 1 and the transform is handled separately
    // below.
    for (size_t i = 1; i < src->Components().size(); ++i) src->Components()[i]->CloneInto(*copy);
    Component* srcTransform = src->Components().empty() ? nullptr : src->Components()[0].get();
    if (srcTransform) {
        Transform* original = copy->transform();
        srcTransform->CloneInto(*copy);
        // CloneInto may have put a different transform on the copy. If the pointer is unchanged,
        // the local values are copied by hand.
        if (copy->transform() == original) {
            const Transform* st = src->transform();
            original->SetLocalPosition(st->localPosition());
            original->SetLocalRotation(st->localRotation());
            original->SetLocalScale(st->localScale());
        }
    }
    // Children come after the transform step, because they must hang under the transform the copy
    // finally has.
    for (const auto& child : src->Children()) {
        GameObject* c = CloneTree(child.get(), copy->transform());
        if (c && !child->activeSelf()) c->SetActive(false);
    }
    return copy;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("[Resources] Cannot instantiate an object that does not exist");
        return nullptr;
    }
    GameObject* copy = nullptr;
    if (!original->PrefabPath().empty() && Resources::HasPrefab(original->PrefabPath())) {
        copy = Resources::Instantiate(original->PrefabPath(), parent);
        if (!copy) return nullptr;
        // From the original, only the root's name, local transform and switched-off state are
        // carried over. The rest is what the factory builds, so later changes to children or
        // components do not reach the copy.
        copy->SetName(original->name());
        const Transform* st = original->transform();
        copy->transform()->SetLocalPosition(st->localPosition());
        copy->transform()->SetLocalRotation(st->localRotation());
        copy->transform()->SetLocalScale(st->localScale());
        if (!original->activeSelf()) copy->SetActive(false);
        return copy;
    }
    copy = CloneTree(original, parent);
    if (original->activeSelf()) copy->SetActive(true);
    return copy;
}

}  // namespace engine
