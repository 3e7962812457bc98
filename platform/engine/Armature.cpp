/*
 * Builds a tree of bones with displays from JSON descriptors and times named movements, reporting
 * their start, loops and completion to a callback. Creating an armature loads its descriptor on
 * first need, then builds bones, nested armatures and the movement list from it. Playing records
 * the movement and makes sure a scheduled tick exists; the tick does the reporting. A generation
 * counter changes on every play and stop, which lets a tick notice that a callback has replaced or
 * stopped the movement it was handling.
 */
#include "platform/engine/Armature.h"

#include "platform/engine/DescriptorFields.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Lets a movement finish when summed steps fall a hair short of its duration.
constexpr double kTimeTolerance = 1e-9;

using descriptor::flag;
using descriptor::number;
using descriptor::text;

} // namespace

// Bone -------------------------------------------------------------------------------------

void Bone::setDisplay(int index, NodePtr display) {
    // A negative index is ignored, and a high one grows the list with empty slots. Setting a
    // display does not show it unless its index is the one on screen, in which case the child is
    // swapped at once.
    if (index < 0) {
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    if (displays_.size() <= at) {
        displays_.resize(at + 1);
    }
    const bool onScreen = shown_ == index;
    if (onScreen && displays_[at]) {
        displays_[at]->removeFromParent();
    }
    displays_[at] = std::move(display);
    if (onScreen && displays_[at]) {
        addChild(displays_[at]);
    }
}

void Bone::showDisplay(int index) {
    if (shown_ >= 0 && static_cast<std::size_t>(shown_) < displays_.size() && displays_[shown_]) {
        // Detached rather than removed for good, because displays_ keeps it to be shown again.
        displays_[shown_]->detachFromParent();
    }
    // An index outside the list becomes -1, which shows nothing. An empty slot may be selected; a
    // display set there later appears at once.
    shown_ = index >= 0 && static_cast<std::size_t>(index) < displays_.size() ? index : -1;
    if (shown_ >= 0 && displays_[shown_]) {
        addChild(displays_[shown_]);
    }
}

Node* Bone::display(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < displays_.size() ? displays_[index].get()
                                                                            : nullptr;
}

// Data --------------------------------------------------------------------------------------

ArmatureDataCache& ArmatureDataCache::instance() {
    static ArmatureDataCache cache;
    return cache;
}

bool ArmatureDataCache::addArmatureFile(std::string_view path) {
    const std::optional<std::string> bytes = host::fileUtils().getFileData(path);
    if (!bytes) {
        host::logOnce("armature file not found: " + std::string(path));
        return false;
    }
    // With exceptions turned off, a parse failure gives a discarded value, which is not an object
    // and so fails the check below.
    nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (!doc.is_object()) {
        host::logOnce("armature file does not parse: " + std::string(path));
        return false;
    }
    std::string name = text(doc, "name");
    if (name.empty()) {
        // Without a name in the document, "res/Armatures/hero.json" registers as "hero". A path
        // without a slash works too, since npos + 1 is 0, and without ".json" the whole file name
        // is kept.
        const std::string_view file = path.substr(path.rfind('/') + 1);
        name = std::string(file.substr(0, file.rfind(".json")));
    }
    auto it =
        std::find_if(documents_.begin(), documents_.end(), [&](const auto& d) { return d.first == name; });
    // Moved, not copied: a copy recurses as deep as the document nests.
    auto parsed = std::make_shared<const nlohmann::json>(std::move(doc));
    // A known name has its document replaced. Armatures already built keep the bones and movements
    // they took from the old one.
    if (it != documents_.end()) {
        it->second = std::move(parsed);
    } else {
        documents_.emplace_back(std::move(name), std::move(parsed));
    }
    return true;
}

bool ArmatureDataCache::has(std::string_view name) const {
    return std::any_of(documents_.begin(), documents_.end(), [&](const auto& d) { return d.first == name; });
}

void ArmatureDataCache::removeAll() {
    documents_.clear();
}

// Builds an armature from its registered descriptor.
class ArmatureBuilder {
public:
    // `enclosing`: the armatures being built whose bones this one is to be a display of.
    static ArmaturePtr create(std::string_view name, std::vector<std::string>& enclosing) {
        // The result is not null even when no descriptor is found; it then has no bones or
        // movements and hasData_ is not set here.
        auto armature = std::make_shared<Armature>();
        armature->armatureName_ = name;
        // The file must register under the requested name: if its own "name" differs, build will
        // not find it.
        if (!ArmatureDataCache::instance().has(name)) {
            ArmatureDataCache::instance().addArmatureFile("res/Armatures/" + std::string(name) + ".json");
        }
        // Acts as a stack of the armatures now under construction. Popping afterwards lets two
        // sibling bones show the same nested armature, while one that contains itself is refused.
        enclosing.push_back(armature->armatureName_);
        build(*armature, enclosing);
        enclosing.pop_back();
        return armature;
    }

private:
    static void build(Armature& armature, std::vector<std::string>& enclosing) {
        const auto& docs = ArmatureDataCache::instance().documents_;
        auto it = std::find_if(docs.begin(), docs.end(),
                               [&](const auto& d) { return d.first == armature.armatureName_; });
        if (it == docs.end()) {
            return;
        }
        // Held: a nested armature's file may register under this name and replace the entry.
        const std::shared_ptr<const nlohmann::json> held = it->second;
        const nlohmann::json& doc = *held;
        armature.hasData_ = true;
        armature.setContentSize({number(doc, "width"), number(doc, "height")});
        const Vec2 centre{number(doc, "width") / 2, number(doc, "height") / 2};
        if (auto bones = doc.find("bones"); bones != doc.end() && bones->is_array()) {
            // Order matters: a parent must come before its children, because addBone looks it up
            // among the bones added so far.
            for (const auto& b : *bones) {
                addBone(armature, b, centre, enclosing);
            }
        }
        if (auto movements = doc.find("movements"); movements != doc.end() && movements->is_array()) {
            for (const auto& m : *movements) {
                armature.movements_.push_back({text(m, "name"), number(m, "duration"), flag(m, "loop")});
            }
        }
    }

    static void addBone(Armature& armature, const nlohmann::json& b, Vec2 centre,
                        std::vector<std::string>& enclosing) {
        auto bone = std::make_shared<Bone>();
        bone->setName(text(b, "name"));
        // Null when no earlier bone has that name, and the bone then counts as top-level. In a 200
        // by 100 armature, a top-level bone at (10, -5) lands at (110, 45).
        Bone* parent = armature.bone(text(b, "parent"));
        // Top-level bones are placed from the armature's centre, others from their parent bone.
        bone->setPosition(Vec2{number(b, "x"), number(b, "y")} + (parent != nullptr ? Vec2{} : centre));
        if (auto display = b.find("display"); display != b.end() && display->is_object()) {
            if (NodePtr node = makeDisplay(*display, enclosing)) {
                // The display must be stored first, since showDisplay rejects an index outside the
                // list.
                bone->setDisplay(0, std::move(node));
                bone->showDisplay(0);
            }
        }
        // A plain pointer for lookup, taken before the bone is moved; the parent it is added to
        // below owns it.
        armature.bones_.push_back(bone.get());
        // Clamped before the cast, because converting a double outside the range of int is
        // undefined.
        const int z = static_cast<int>(std::clamp(number(b, "z"), -100000.0, 100000.0));
        if (parent != nullptr) {
            parent->addChild(std::move(bone), z);
        } else {
            armature.addChild(std::move(bone), z);
        }
    }

    static NodePtr makeDisplay(const nlohmann::json& d, std::vector<std::string>& enclosing) {
        // The first non-empty key wins, in the order image, frame, armature. Null leaves the bone
        // without a display.
        if (std::string image = text(d, "image"); !image.empty()) {
            return Sprite::create(image);
        }
        if (std::string frame = text(d, "frame"); !frame.empty()) {
            return Sprite::createWithSpriteFrameName(frame);
        }
        if (std::string nested = text(d, "armature"); !nested.empty()) {
            // An armature shown inside itself would be built without end.
            if (std::find(enclosing.begin(), enclosing.end(), nested) != enclosing.end()) {
                host::logLine("armature " + enclosing.back() + ": the display armature " + nested +
                              " contains itself, left out");
                return nullptr;
            }
            return create(nested, enclosing);
        }
        return nullptr;
    }
};

// Armature ----------------------------------------------------------------------------------

Armature::Armature() {
    setAnchorPoint({0.5, 0.5});
}

ArmaturePtr Armature::create(std::string_view name) {
    std::vector<std::string> enclosing;
    return ArmatureBuilder::create(name, enclosing);
}

std::vector<std::string> Armature::movementNames() const {
    std::vector<std::string> names;
    for (const auto& m : movements_) {
        names.push_back(m.name);
    }
    return names;
}

// Searches all bones, nested ones included, in descriptor order; the first of equal names is
// returned. Bones of a display armature are not in this list.
Bone* Armature::bone(std::string_view name) const {
    auto it = std::find_if(bones_.begin(), bones_.end(), [&](const Bone* b) { return b->name() == name; });
    return it == bones_.end() ? nullptr : *it;
}

void Armature::play(std::string_view movement, int loop) {
    auto it = std::find_if(movements_.begin(), movements_.end(),
                           [&](const Movement& m) { return m.name == movement; });
    if (it == movements_.end()) {
        // Completes at once, so that nothing waits for a movement that will never come.
        host::logLine("armature " + armatureName_ + ": no movement " + std::string(movement) +
                      ", completing it now");
        // With zero duration and no loop, the next tick reports Start and then Complete, so the
        // callback is not called from inside play.
        begin(std::string(movement), 0, false);
        return;
    }
    // A negative loop uses the movement's own setting, 0 plays it once and a positive value
    // repeats it.
    begin(it->name, it->duration, loop < 0 ? it->loop : loop > 0);
}

void Armature::playByIndex(int index, int loop) {
    if (index < 0 || static_cast<std::size_t>(index) >= movements_.size()) {
        host::logLine("armature " + armatureName_ + ": no movement number " + std::to_string(index) +
                      ", completing it now");
        begin("", 0, false);
        return;
    }
    play(movements_[static_cast<std::size_t>(index)].name, loop);
}

// Start is left pending for the tick, so a callback set right after play still receives it.
void Armature::begin(std::string name, double duration, bool loop) {
    current_ = std::move(name);
    duration_ = duration;
    elapsed_ = 0;
    loop_ = loop;
    playing_ = true;
    startPending_ = true;
    ++generation_;
    // Cleanup ends every entry of a node; a reused armature needs its tick again.
    if (!director().scheduler().isScheduled(tickEntry_)) {
        tickEntry_ = schedule([this](double dt) { tick(dt); }, 0);
    }
}

// Reports nothing. The tick entry stays scheduled and returns early until something plays again.
void Armature::stop() {
    playing_ = false;
    startPending_ = false;
    ++generation_;
}

// Elapsed time is kept, so a movement that was playing goes on from where it was when the armature
// enters again.
void Armature::didEnter() {
    if (playing_ && !director().scheduler().isScheduled(tickEntry_)) {
        tickEntry_ = schedule([this](double dt) { tick(dt); }, 0);
    }
}

// False means the callback played or stopped something. The caller must then return at once, as
// the playing state now belongs to the new situation.
bool Armature::report(MovementEvent event) {
    const std::uint64_t generation = generation_;
    if (callback_) {
        // Copies, so the callback may replace itself or start another movement.
        MovementCallback callback = callback_;
        const std::string name = current_;
        callback(*this, event, name);
    }
    return generation == generation_;
}

void Armature::tick(double dt) {
    if (!playing_) {
        return;
    }
    if (startPending_) {
        // Cleared before the report, because a callback that calls play sets it again for the new
        // movement.
        startPending_ = false;
        if (!report(MovementEvent::Start)) {
            return;
        }
    }
    // Handled apart because the loop below would never end with a zero duration. A looping
    // movement reports one LoopComplete per tick instead.
    if (duration_ <= 0) {
        if (loop_) {
            report(MovementEvent::LoopComplete);
            return;
        }
        // Cleared before the report, so that a movement started by the callback is not switched
        // off afterwards.
        playing_ = false;
        report(MovementEvent::Complete);
        return;
    }
    elapsed_ += dt;
    // One long step can finish several loops. With duration 0.5, elapsed 0.4 and a step of 0.7,
    // the sum 1.1 gives two LoopComplete reports and leaves 0.1 for the next round.
    while (playing_ && elapsed_ >= duration_ - kTimeTolerance) {
        if (!loop_) {
            elapsed_ = duration_;
            playing_ = false;
            report(MovementEvent::Complete);
            return;
        }
        elapsed_ -= duration_;
        // After a change by the callback, elapsed_ may already count for another movement, so the
        // rest of this step is dropped.
        if (!report(MovementEvent::LoopComplete)) {
            return;
        }
    }
}

} // namespace engine
