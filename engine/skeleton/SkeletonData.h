#pragma once
// Skeleton data: bones, slots, skins and keyframed animations with named events,
// read from "<path>.skel.json":
//
// { "bones": [ {"name": "root"}, {"name": "box", "parent": "root", "x": 0, "y": 0.5,
//              "rotation": 0, "scaleX": 1, "scaleY": 1} ],
//   "slots": [ {"name": "body", "bone": "root", "attachment": "body", "color": "#FFFFFF"} ],
//   "skins": { "default": { "body": {"sprite": "Sprites/Chest", "width": 1, "height": 1,
//                                    "color": "#FFFFFF", "label": "chest"} } },
//   "animations": { "open": { "duration": 0.8,
//        "bones": { "box": { "translate": [ {"time": 0, "x": 0, "y": 0}, {"time": 0.8, "y": 1} ],
//                            "rotate": [ {"time": 0, "value": 0} ], "scale": [ ... ] } },
//        "slots": { "body": { "color": [ {"time": 0, "color": "#FFFFFF"} ],
//                             "attachment": [ {"time": 0.4, "name": null} ] } },
//        "events": [ {"time": 0.4, "name": "boom", "string": "boom", "int": 1, "float": 0.5} ] } } }
//
// Bone keys add to the set-up pose (translate, rotate) or multiply it (scale), linear
// between keys ("curve": "stepped" holds). A parent bone comes before its children.
// An animation lasts "duration", else until its last key or event.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Math.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the set-up pose; empty: none
    Color color = Color::white();
};

struct AttachmentData {
    std::string sprite;  // asset path; empty: a labelled placeholder
    std::string label;
    float width = 1, height = 1;
    float x = 0, y = 0, rotation = 0;
    Color color = Color::white();
};

// Slot name -> attachment name -> attachment.
using SkinData = std::map<std::string, std::map<std::string, AttachmentData>>;

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonEvent {
    const EventData* data = nullptr;  // the event's defaults
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    const std::string& name() const;
};

struct Key {
    float time = 0;
    float a = 0, b = 0;  // x and y, or a value
    bool stepped = false;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<Key> translate, rotate, scale;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<std::pair<float, Color>> colors;
    std::vector<std::pair<float, std::string>> attachments;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<SkeletonEvent> events;  // sorted by time
};

class SkeletonData : public Asset {
public:
    SkeletonData() = default;
    ~SkeletonData() override;
    // Nothing (and a log line naming the path) when the data is unusable.
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& j, const std::string& path);
    // An empty skeleton standing in for a missing asset: every animation lasts 0 s.
    static std::shared_ptr<SkeletonData> Missing(const std::string& path);
    static void RegisterLoader();  // ".skel.json"

    const std::vector<BoneData>& bones() const { return m_bones; }
    const std::vector<SlotData>& slots() const { return m_slots; }
    const std::map<std::string, SkinData>& skins() const { return m_skins; }
    const AnimationData* FindAnimation(const std::string& name) const;
    const SkinData* FindSkin(const std::string& name) const;
    const EventData* FindEvent(const std::string& name) const;
    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    const std::map<std::string, AnimationData>& animations() const { return m_animations; }
    bool isMissing() const { return m_missing; }
    // Logs once per name that this skeleton has no such animation or skin.
    void ReportMissing(const std::string& what, const std::string& name) const;

private:
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::map<std::string, SkinData> m_skins;
    std::map<std::string, AnimationData> m_animations;
    std::map<std::string, EventData> m_events;
    bool m_missing = false;
    mutable std::set<std::string> m_reported;
};

}  // namespace engine
