/*
 * Collects a frame's drawing from the registered sources into a DrawList, and estimates text size
 * when no metrics are installed. BuildFrame clears the list, sorts a copy of the sources and lets
 * each emit into it. Clear moves old commands to a spare pile, from which Recycled hands them
 * back, so their buffers survive between frames. The registry holds plain pointers, so a source
 * must be removed before it is destroyed.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
const FontMetrics*& Installed() {
    static const FontMetrics* m = nullptr;
    return m;
}
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character, so skipping them counts code points: "é" is
    // two bytes but counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

DrawOwner::DrawOwner(const GameObject* object) : object_(object) {}

std::string DrawOwner::str() const {
    const GameObject* self = object_.get();
    if (!self) return name_;
    std::vector<const GameObject*> chain;
    for (const GameObject* g = self; g; g = g->parent()) chain.push_back(g);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    return path;
}

Vector2 FontMetrics::MeasureLine(const std::vector<TextRun>& runs) const {
    float w = 0, h = 0;
    for (const auto& r : runs) {
        float chars = r.spriteIndex >= 0 ? 1.8f : static_cast<float>(Utf8Length(r.text));
        // Four characters at size 36 give 4 * 36 * 0.55 = 79.2 wide and 36 * 1.2 = 43.2 high.
        w += chars * r.size * 0.55f;
        h = std::max(h, r.size * 1.2f);
    }
    return {w, h};
}

void DrawList::Clear() {
    // Pushed in reverse because Recycled pops from the back: commands A, B, C are pushed as C, B,
    // A, so A comes out first.
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) spare_.push_back(std::move(*it));
    commands_.clear();
}

DrawCommand DrawList::Recycled(DrawCommand::Kind kind) {
    if (spare_.empty()) {
        DrawCommand fresh;
        fresh.kind = kind;
        return fresh;
    }
    DrawCommand kept = std::move(spare_.back());
    spare_.pop_back();
    // Starting from a new command resets every field; only the string and vector buffers are
    // carried over.
    DrawCommand c;
    c.kind = kind;
    c.sprite = std::move(kept.sprite);
    c.sprite.clear();
    c.owner = std::move(kept.owner);
    c.owner.SetName({});
    // A text command copies its runs over the kept ones (see Text); any other has none.
    c.runs = std::move(kept.runs);
    if (kind != DrawCommand::Kind::Text) c.runs.clear();
    return c;
}

namespace {
std::vector<const DrawSource*>& Sources() {
    static std::vector<const DrawSource*> sources;
    return sources;
}
}  // namespace

void DrawRegistry::Add(const DrawSource* source) {
    auto& list = Sources();
    if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

void DrawRegistry::Remove(const DrawSource* source) {
    auto& list = Sources();
    list.erase(std::remove(list.begin(), list.end(), source), list.end());
}

void DrawRegistry::BuildFrame(DrawList& out) {
    out.Clear();
    static std::vector<const DrawSource*> ordered;
    ordered = Sources();
    // Lowest SortOrder first, ties in registration order: an insertion sort, stable and without the
    // buffer a stable sort allocates (there are a handful of sources).
    for (size_t i = 1; i < ordered.size(); ++i) {
        const DrawSource* s = ordered[i];
        const int order = s->SortOrder();
        size_t j = i;
        for (; j > 0 && ordered[j - 1]->SortOrder() > order; --j) ordered[j] = ordered[j - 1];
        ordered[j] = s;
    }
    for (const DrawSource* s : ordered) s->Emit(out);
}

const FontMetrics& FontMetrics::Current() {
    static FontMetrics estimate;
    return Installed() ? *Installed() : estimate;
}

void FontMetrics::Install(const FontMetrics* metrics) {
    Installed() = metrics;
}

}  // namespace engine
