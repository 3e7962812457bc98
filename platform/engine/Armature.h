#pragma once

// Skeletal armatures from our own descriptor, "res/Armatures/<name>.json":
//   {"name", "width", "height",
//    "bones": [{"name", "parent" (a bone name or ""), "x", "y", "z",
//               "display": {"image": path} | {"frame": sprite frame name} | {"armature": name}}],
//    "movements": [{"name", "duration" (seconds), "loop" (bool)}]}
// Movements run on the scheduler's (scaled) time and report their start, completion and each
// completed loop to one callback, in the step they happen. A completion is guaranteed: an
// armature whose file is missing, and a movement that does not exist, complete at the next
// step with a log line. A display armature that contains itself is left out. See docs/engine.md.

#include "platform/engine/Node.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Armature;

// The numbers are those the movement callback reports (1 = the movement completed).
enum class MovementEvent { Start = 0, Complete = 1, LoopComplete = 2 };

using MovementCallback =
    std::function<void(Armature& armature, MovementEvent event, const std::string& movement)>;

// A bone: a node of the armature that shows one of its displays at a time.
class Bone : public Node {
public:
    // Puts a display (an image, a label, another armature) at the index, replacing what was
    // there; a display shown at that index is replaced on screen too.
    void setDisplay(int index, NodePtr display);
    // Shows the display at the index (-1 shows none).
    void showDisplay(int index);
    int displayIndex() const { return shown_; }
    Node* display(int index) const;
    std::size_t displayCount() const { return displays_.size(); }

private:
    std::vector<NodePtr> displays_;
    int shown_ = -1;
};

class Armature : public Node {
public:
    // Registers "res/Armatures/<name>.json" when it is not known yet, then builds the armature.
    static std::shared_ptr<Armature> create(std::string_view name);

    Armature();

    const std::string& armatureName() const { return armatureName_; }
    // False for an armature whose descriptor was missing or did not parse.
    bool hasData() const { return hasData_; }

    // loop -1 takes the movement's own loop flag, 0 plays once, 1 loops.
    void play(std::string_view movement, int loop = -1);
    void playByIndex(int index, int loop = -1);
    // Stops the movement without reporting anything.
    void stop();
    std::size_t movementCount() const { return movements_.size(); }
    std::vector<std::string> movementNames() const;
    const std::string& currentMovement() const { return current_; }
    bool isPlaying() const { return playing_; }
    // The one movement callback; a new one replaces the old.
    void setMovementEventCallback(MovementCallback callback) { callback_ = std::move(callback); }

    // The bone of that name, or nullptr when the armature has none.
    Bone* bone(std::string_view name) const;

protected:
    void didEnter() override;

private:
    struct Movement {
        std::string name;
        double duration = 0;
        bool loop = false;
    };
    friend class ArmatureBuilder;

    void begin(std::string name, double duration, bool loop);
    void tick(double dt);
    // Reports an event; false when the callback started another movement meanwhile.
    bool report(MovementEvent event);

    std::string armatureName_;
    bool hasData_ = false;
    std::vector<Movement> movements_;
    std::vector<Bone*> bones_;
    MovementCallback callback_;
    std::string current_;
    double duration_ = 0;
    double elapsed_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool startPending_ = false;
    std::uint64_t generation_ = 0;
    EntryHandle tickEntry_ = 0;
};

using ArmaturePtr = std::shared_ptr<Armature>;

// The registry of armature descriptors, by armature name. One per process.
class ArmatureDataCache {
public:
    static ArmatureDataCache& instance();

    // False, with a log line, when the file is missing or does not parse. The armature's
    // name is the descriptor's "name", or the file's name without ".json".
    bool addArmatureFile(std::string_view path);
    bool has(std::string_view name) const;
    void removeAll();

private:
    friend class ArmatureBuilder;
    // Parsed once; every armature of the name is built from it.
    std::vector<std::pair<std::string, std::shared_ptr<const nlohmann::json>>> documents_;
};

} // namespace engine
