#pragma once
// A small reward icon of the task family: coins, an item or a box, with the
// amount on a banner. A box opens a preview of its rewards when clicked.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/TaskConfig.h"

namespace game {

enum class TaskAwardPannelEnum { Main = 0, Task = 1, TaskInfo = 2, Win = 3 };

class TaskAward : public engine::Component {
    ENGINE_COMPONENT(TaskAward)
public:
    TaskAward() = default;
    TaskAward(const TaskAward& o) : Component(o), BoxSprite(o.BoxSprite), CoinSprite(o.CoinSprite) {}

    engine::Ref<engine::Image> AwardImage, Banner;
    engine::Ref<engine::Text> AwardAmount;
    std::string BoxSprite, CoinSprite, RedBannerSprite;

    void Refresh(const TaskConfig& row) { Refresh(row.Award); }
    void Refresh(const std::string& award);
    void SetTaskAwardPannelEnum(TaskAwardPannelEnum value) { _taskAwardPannelEnum = value; }
    void SetBoxClick(bool on) { _isClickBox = on; }
    bool isClickBox() const { return _isClickBox; }
    TaskAwardPannelEnum taskAwardPannelEnum() const { return _taskAwardPannelEnum; }

    void Awake() override;
    void OnEnable() override;
    void Serialize(engine::PropertyVisitor& v) override {
        v.Field("BoxSprite", BoxSprite);
        v.Field("CoinSprite", CoinSprite);
    }

private:
    TaskAwardPannelEnum _taskAwardPannelEnum = TaskAwardPannelEnum::Main;  // stored for the asset
    bool _isClickBox = true;
};

}  // namespace game
