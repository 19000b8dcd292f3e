#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// Who drew a command: an object, whose path ("HomeMenu/PlayButton") is put together only when it is
// read (for a test, a log line), or a fixed name. Reads as empty once the object is gone.
class DrawOwner {
public:
    DrawOwner() = default;
    DrawOwner(const GameObject* object);                     // NOLINT: commands name their owner by object
    DrawOwner(std::string name) : name_(std::move(name)) {}  // NOLINT
    DrawOwner(const char* name) : name_(name) {}             // NOLINT

    const GameObject* object() const { return object_.get(); }
    // Names a fixed owner, reusing this owner's memory.
    void SetName(std::string_view name) {
        object_ = nullptr;
        name_.assign(name);
    }
    // The object's path from its scene root, names joined by '/', or the fixed name.
    std::string str() const;
    operator std::string() const { return str(); }  // NOLINT
    bool empty() const { return !object_.get() && name_.empty(); }

    friend bool operator==(const DrawOwner& a, const DrawOwner& b) {
        if (a.object_.get() && a.object_.get() == b.object_.get()) return true;
        return a.str() == b.str();
    }
    friend bool operator==(const DrawOwner& a, const char* b) { return a.str() == b; }
    friend bool operator==(const DrawOwner& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const DrawOwner& a, std::string_view b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const DrawOwner& o) { return out << o.str(); }

private:
    Ref<const GameObject> object_;
    std::string name_;
};

// One frame's drawing, in back-to-front order, in screen pixels with the origin at the bottom left
// (the same space as Input::mousePosition). UI canvases and world sprites fill it; a backend draws it
// (the SDL backend) or keeps it for inspection (the headless backend).
struct TextRun {
    std::string text;  // UTF-8
    Color color = Color::White();
    float size = 36;  // font size in screen pixels
    bool bold = false;
    bool italic = false;
    bool strike = false;
    int spriteIndex = -1;  // an inline sprite instead of text when >= 0
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct DrawCommand {
    enum class Kind { Sprite, Text };
    Kind kind = Kind::Sprite;

    // Placement: an axis-aligned rectangle rotated by `rotation` degrees (counter-clockwise) about
    // the point `pivot` (0..1 inside the rectangle).
    Rect rect;
    float rotation = 0;
    Vector2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;

    Color color = Color::White();  // tint, alpha included (canvas group alpha already applied)

    // Sprite: a picture path under data/ without extension ("Items/item_01"); empty: a plain
    // rectangle of `color`. Nine-slice borders in source pixels (left, bottom, right, top), all 0
    // for a plain stretch.
    std::string sprite;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    FillMethod fill = FillMethod::None;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool outline = false;  // the highlight outline around a sprite

    // Text
    std::vector<TextRun> runs;
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;

    // Clip to a rectangle (scroll views, masks)
    bool clipped = false;
    Rect clip;
    // Drawn over the letterbox bars beside the canvas too (an unclipped command is otherwise cut at
    // the canvas's edge).
    bool overBars = false;

    // Who drew it, for tests and debugging ("HomeMenu/PlayButton").
    DrawOwner owner;
};

class DrawList {
public:
    DrawList() = default;
    // A copy holds the commands only, not the kept ones.
    DrawList(const DrawList& other) : commands_(other.commands_) {}
    DrawList& operator=(const DrawList& other) {
        commands_ = other.commands_;  // over the commands already here, reusing their memory
        return *this;
    }
    DrawList(DrawList&&) = default;
    DrawList& operator=(DrawList&&) = default;

    // Empties the list. Its commands are kept to be handed out again by Recycled, in the same order,
    // so that a frame like the last one fills them without allocating.
    void Clear();
    void Add(DrawCommand c) { commands_.push_back(std::move(c)); }
    // A command with every field at its default, of `kind`, made from a kept one when there is
    // one: its sprite path and owner name keep their memory, and a text command its runs.
    DrawCommand Recycled(DrawCommand::Kind kind);
    const std::vector<DrawCommand>& Commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
    std::vector<DrawCommand> spare_;  // last first
};

// Anything that draws (a canvas, the world-sprite pass of a camera) registers here; each frame the
// backend asks every source, lowest SortOrder first (ties in registration order), to add its
// commands to the frame's list.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual int SortOrder() const = 0;
    virtual void Emit(DrawList& out) const = 0;
};

class DrawRegistry {
public:
    static void Add(const DrawSource* source);
    static void Remove(const DrawSource* source);
    static void BuildFrame(DrawList& out);
};

// Text measurement for layout: the SDL backend installs one backed by the real font; without a
// backend an estimate (0.55 em per character, 1.2 em per line) keeps layout deterministic.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Width and height of one line of runs.
    virtual Vector2 MeasureLine(const std::vector<TextRun>& runs) const;

    static const FontMetrics& Current();
    static void Install(const FontMetrics* metrics);  // null restores the estimate
};

}  // namespace engine
