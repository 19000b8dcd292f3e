/*
 * Keeps debug lines in one process-wide list; drawing and reading both drop the expired ones
 * first, so expiry needs no per-frame call.
 */
#include "engine/render/Debug.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

namespace {
std::vector<Debug::Line>& Kept() {
    static std::vector<Debug::Line> lines;
    return lines;
}
void DropExpired() {
    const float now = Time::time();
    // The strict comparison keeps a zero-duration line readable until game time moves on.
    std::erase_if(Kept(), [now](const Debug::Line& line) { return line.until < now; });
}
}  // namespace

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
    DropExpired();
    auto& lines = Kept();
    if (lines.size() >= kMaxLines) lines.erase(lines.begin());
    lines.push_back({start, end, color, Time::time() + std::max(duration, 0.0f), depthTest});
}

std::vector<Debug::Line> Debug::Lines() {
    DropExpired();
    return Kept();
}

void Debug::ClearLines() {
    Kept().clear();
}

}  // namespace engine
