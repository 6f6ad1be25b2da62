/*
 * Builds SkeletonData from JSON and answers lookups on it by name. The loader registered at
 * start-up parses a file and hands the result to FromJson, which reads bones, slots, skins, events
 * and animations in that order, because later sections turn names into indices or pointers using
 * the earlier ones. Within FromJson only a root that is not an object gives up; malformed entries
 * are skipped or filled with defaults. Afterwards the lookups return -1 or null for an unknown
 * name, and ReportMissing logs such a name once.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Property.h"

namespace engine {

using nlohmann::json;

namespace {

float Num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    return JsonFloat(*it).value_or(fallback);
}

// A missing key, a null and a non-string all read as an empty string, so callers need only one
// test for "not given".
std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Color ColorOf(const json& j, const char* key, Color fallback) {
    auto it = j.find(key);
    Color c = fallback;
    // Resets the colour after a failed read, in case ReadColor had already changed part of it.
    if (it != j.end() && !ReadColor(*it, c)) c = fallback;
    return c;
}

// Reads one timeline. A null b marks a one-value track such as rotate. A field left out of a key
// takes its default, not the previous key's value: in a translate track {"time": 0.8, "y": 1}
// means x = 0. The end argument is a running maximum shared by an animation's timelines, so it is
// only ever raised here.
std::vector<Key> ReadKeys(const json& arr, const char* a, const char* b, float defA, float defB, float& end) {
    std::vector<Key> keys;
    if (!arr.is_array()) return keys;
    for (auto& k : arr) {
        if (!k.is_object()) continue;
        Key key;
        key.time = std::max(0.0f, Num(k, "time", 0));
        key.a = Num(k, a, defA);
        key.b = b ? Num(k, b, defB) : 0;
        key.stepped = Str(k, "curve") == "stepped";
        keys.push_back(key);
        end = std::max(end, key.time);
    }
    // Keys may be listed out of order in the file; the stable sort keeps those with equal times in
    // file order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
    return keys;
}

}  // namespace

SkeletonData::~SkeletonData() = default;

// Returns a reference, so an event without data needs a string that outlives the call, hence the
// static one.
const std::string& SkeletonEvent::name() const {
    static const std::string none;
    return data ? data->name : none;
}

// The single root bone keeps bone index 0 valid, as FromJson also guarantees. With no animations
// or skins stored, those lookups return null, and m_missing keeps ReportMissing quiet about it.
std::shared_ptr<SkeletonData> SkeletonData::Missing(const std::string& path) {
    auto d = std::make_shared<SkeletonData>();
    d->SetPath(path);
    d->m_missing = true;
    d->m_bones.push_back(BoneData{"root"});
    return d;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const json& j, const std::string& path) {
    if (!j.is_object()) {
        Resources::ReportFailure(path, "skeleton data is not a JSON object");
        return nullptr;
    }
    auto d = std::make_shared<SkeletonData>();
    d->SetPath(path);
    // Bones, parents first.
    if (auto it = j.find("bones"); it != j.end() && it->is_array()) {
        for (auto& b : *it) {
            if (!b.is_object()) continue;
            BoneData bd;
            bd.name = Str(b, "name");
            if (bd.name.empty() || d->FindBone(bd.name) >= 0) {
                Log::Warning(Format("Skeleton \"{0}\": a bone without a name or named twice is skipped", path));
                continue;
            }
            std::string parent = Str(b, "parent");
            // Searches only the bones stored so far, so a parent's index is always lower than its
            // child's and no cycle can form. A bone naming itself or a later bone gets -1.
            bd.parent = parent.empty() ? -1 : d->FindBone(parent);
            if (!parent.empty() && bd.parent < 0)
                Log::Warning(Format(
                    "Skeleton \"{0}\": bone \"{1}\" names an unknown (or later) parent \"{2}\"; it hangs from the root",
                    path, bd.name, parent));
            bd.x = Num(b, "x", 0);
            bd.y = Num(b, "y", 0);
            bd.rotation = Num(b, "rotation", 0);
            bd.scaleX = Num(b, "scaleX", 1);
            bd.scaleY = Num(b, "scaleY", 1);
            d->m_bones.push_back(bd);
        }
    }
    // Keeps the bone list from ever being empty, since slots fall back to index 0 below.
    if (d->m_bones.empty()) d->m_bones.push_back(BoneData{"root"});
    if (auto it = j.find("slots"); it != j.end() && it->is_array()) {
        for (auto& s : *it) {
            if (!s.is_object()) continue;
            SlotData sd;
            sd.name = Str(s, "name");
            // An unknown or absent bone name gives -1, which becomes 0: the slot then follows the
            // first bone.
            sd.bone = std::max(0, d->FindBone(Str(s, "bone")));
            sd.attachment = Str(s, "attachment");
            sd.color = ColorOf(s, "color", Color::white());
            // Timelines find slots by name, so an unnamed one is dropped.
            if (!sd.name.empty()) d->m_slots.push_back(sd);
        }
    }
    if (auto it = j.find("skins"); it != j.end() && it->is_object()) {
        for (auto& [skinName, slots] : it->items()) {
            SkinData skin;
            if (slots.is_object()) {
                for (auto& [slotName, att] : slots.items()) {
                    if (!att.is_object()) continue;
                    // Either one attachment named after the slot, or a map of named attachments.
                    bool single = att.contains("sprite") || att.contains("width") || att.contains("label");
                    auto read = [](const json& a) {
                        AttachmentData ad;
                        ad.sprite = Str(a, "sprite");
                        ad.label = Str(a, "label");
                        ad.width = Num(a, "width", 1);
                        ad.height = Num(a, "height", 1);
                        ad.x = Num(a, "x", 0);
                        ad.y = Num(a, "y", 0);
                        ad.rotation = Num(a, "rotation", 0);
                        ad.color = ColorOf(a, "color", Color::white());
                        return ad;
                    };
                    // The short form is filed under the slot's name twice: "body": {"sprite": ...}
                    // becomes skin["body"]["body"]. It is recognised by "sprite", "width" or
                    // "label"; without one of them the object is read as a map, as in "body":
                    // {"open": {...}, "shut": {...}}.
                    if (single) {
                        skin[slotName][slotName] = read(att);
                    } else {
                        for (auto& [attName, a] : att.items())
                            if (a.is_object()) skin[slotName][attName] = read(a);
                    }
                }
            }
            // A skin whose value is not an object is still stored, empty, so FindSkin finds it.
            d->m_skins[skinName] = std::move(skin);
        }
    }
    if (auto it = j.find("events"); it != j.end() && it->is_object()) {
        for (auto& [name, e] : it->items()) {
            EventData ed;
            ed.name = name;
            if (e.is_object()) {
                // The number is read as a float and its fraction dropped, so 1.9 gives 1.
                ed.intValue = static_cast<int>(Num(e, "int", 0));
                ed.floatValue = Num(e, "float", 0);
                ed.stringValue = Str(e, "string");
            }
            d->m_events[name] = ed;
        }
    }
    if (auto it = j.find("animations"); it != j.end() && it->is_object()) {
        for (auto& [name, a] : it->items()) {
            if (!a.is_object()) continue;
            AnimationData ad;
            ad.name = name;
            // Time of the latest key or event seen so far; it becomes the duration when the file
            // gives none.
            float end = 0;
            if (auto bt = a.find("bones"); bt != a.end() && bt->is_object()) {
                for (auto& [boneName, tl] : bt->items()) {
                    int bone = d->FindBone(boneName);
                    if (bone < 0 || !tl.is_object()) {
                        Log::Warning(Format("Skeleton \"{0}\": animation \"{1}\" keys unknown bone \"{2}\"", path, name,
                                            boneName));
                        continue;
                    }
                    BoneTimeline t;
                    t.bone = bone;
                    if (tl.contains("translate")) t.translate = ReadKeys(tl["translate"], "x", "y", 0, 0, end);
                    if (tl.contains("rotate")) t.rotate = ReadKeys(tl["rotate"], "value", nullptr, 0, 0, end);
                    // Scale keys multiply the set-up pose, so an omitted axis defaults to 1; the 0
                    // used for translate would collapse the bone.
                    if (tl.contains("scale")) t.scale = ReadKeys(tl["scale"], "x", "y", 1, 1, end);
                    ad.bones.push_back(std::move(t));
                }
            }
            if (auto st = a.find("slots"); st != a.end() && st->is_object()) {
                for (auto& [slotName, tl] : st->items()) {
                    int slot = d->FindSlot(slotName);
                    if (slot < 0 || !tl.is_object()) continue;
                    SlotTimeline t;
                    t.slot = slot;
                    if (auto c = tl.find("color"); c != tl.end() && c->is_array())
                        for (auto& k : *c)
                            if (k.is_object()) {
                                float time = std::max(0.0f, Num(k, "time", 0));
                                t.colors.push_back({time, ColorOf(k, "color", Color::white())});
                                end = std::max(end, time);
                            }
                    if (auto at = tl.find("attachment"); at != tl.end() && at->is_array())
                        for (auto& k : *at)
                            if (k.is_object()) {
                                float time = std::max(0.0f, Num(k, "time", 0));
                                // A null name reads as an empty string, which stands for no
                                // attachment.
                                t.attachments.push_back({time, Str(k, "name")});
                                end = std::max(end, time);
                            }
                    ad.slots.push_back(std::move(t));
                }
            }
            if (auto ev = a.find("events"); ev != a.end() && ev->is_array()) {
                for (auto& e : *ev) {
                    if (!e.is_object()) continue;
                    std::string en = Str(e, "name");
                    if (en.empty()) continue;
                    auto& def = d->m_events[en];  // events may be declared by use alone
                    def.name = en;
                    SkeletonEvent se;
                    // Points into this object's own event map, so the pointer is good only while
                    // this SkeletonData lives; a copied SkeletonData would still point into the
                    // original.
                    se.data = &def;  // map nodes stay where they are
                    se.time = std::max(0.0f, Num(e, "time", 0));
                    // The key's own value wins over the declared default: with "boom" declared as
                    // int 3, a key without "int" carries 3 and a key with "int": 1 carries 1.
                    se.intValue = static_cast<int>(Num(e, "int", static_cast<float>(def.intValue)));
                    se.floatValue = Num(e, "float", def.floatValue);
                    // Tests for the key rather than for an empty result, so an explicit "" can
                    // override a default string.
                    se.stringValue = e.contains("string") ? Str(e, "string") : def.stringValue;
                    end = std::max(end, se.time);
                    ad.events.push_back(se);
                }
            }
            // A given duration wins even when it is shorter than the keys: with the last key at
            // 0.8 and "duration": 0.5 the animation lasts 0.5. Negative values become 0.
            ad.duration = std::max(0.0f, Num(a, "duration", end));
            d->m_animations[name] = std::move(ad);
        }
    }
    // Establishes the time order that AnimationData promises for events; events with the same time
    // keep their file order.
    for (auto& [name, anim] : d->m_animations)
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
    return d;
}

// The pointer leads into the map and stays valid as long as this SkeletonData does.
const AnimationData* SkeletonData::FindAnimation(const std::string& name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : &it->second;
}

const SkinData* SkeletonData::FindSkin(const std::string& name) const {
    auto it = m_skins.find(name);
    return it == m_skins.end() ? nullptr : &it->second;
}

const EventData* SkeletonData::FindEvent(const std::string& name) const {
    auto it = m_events.find(name);
    return it == m_events.end() ? nullptr : &it->second;
}

int SkeletonData::FindBone(const std::string& name) const {
    for (size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// Slot names are not checked for duplicates on load, so the first match wins.
int SkeletonData::FindSlot(const std::string& name) const {
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

void SkeletonData::ReportMissing(const std::string& what, const std::string& name) const {
    if (m_missing) return;  // the missing file was reported already
    // The set holds strings such as "animation/open"; insert reports false for a repeat, which
    // ends the call. The set is mutable so that const users can report.
    if (!m_reported.insert(what + "/" + name).second) return;
    Log::Warning(Format("Skeleton \"{0}\" has no {1} \"{2}\"", path(), what, name));
}

void SkeletonData::RegisterLoader() {
    Resources::RegisterLoader<SkeletonData>(
        {".skel.json"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<Asset> {
            auto j = ReadJsonFile(file, path);
            return j ? FromJson(*j, path) : nullptr;
        });
}

namespace {
// Registered before any load can ask for it (the type's key function lives in this file).
struct LoaderRegistration {
    LoaderRegistration() { SkeletonData::RegisterLoader(); }
} g_loaderRegistration;
}  // namespace

}  // namespace engine
