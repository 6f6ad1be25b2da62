#pragma once
// The view of one reward in a bundle row: its icon and its count.

#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

struct RewardItemView {
    engine::Ref<engine::Image> m_ImgIcon;
    engine::Ref<engine::Text> m_TxtNum;
};

}  // namespace game
